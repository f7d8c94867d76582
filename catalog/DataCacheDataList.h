// Download times of the cached category lists, as kept in "data_cache.json".
#pragma once

#include <vector>

#include "catalog/DataCache.h"

class DataCacheDataList {
public:
    std::vector<DataCache> dataCaches;
};

void to_json(OrderedJson& j, const DataCacheDataList& v);
void from_json(const OrderedJson& j, DataCacheDataList& v);
