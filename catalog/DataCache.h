// When one cached category list was last downloaded.
#pragma once

#include <string>

#include "catalog/JsonRecord.h"

class DataCache {
public:
    std::string fileName; // "data_{0}" of a category
    std::string dateTime; // local time of the last download, "yyyy/MM/dd HH:mm:ss"
};

void to_json(OrderedJson& j, const DataCache& v);
void from_json(const OrderedJson& j, DataCache& v);
