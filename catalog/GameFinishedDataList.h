// The finished set: ids of the pictures the user has colored, as kept in "game_finished".
#pragma once

#include <vector>

#include "catalog/JsonRecord.h"

class GameFinishedDataList {
public:
    std::vector<int> dataList;
};

void to_json(OrderedJson& j, const GameFinishedDataList& v);
void from_json(const OrderedJson& j, GameFinishedDataList& v);
