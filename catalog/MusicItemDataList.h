// The music list, in display order.
#pragma once

#include <memory>
#include <vector>

#include "catalog/MusicItem.h"

class MusicItemDataList {
public:
    std::vector<std::shared_ptr<MusicItem>> dataList;
};

void to_json(OrderedJson& j, const MusicItemDataList& v);
void from_json(const OrderedJson& j, MusicItemDataList& v);
