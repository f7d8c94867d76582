// A list of pictures: a category's picture list, the daily list, a pack, a bonus file, and the
// local files "my_art.json" and "bonus.json". Records are shared with the screens that show them.
#pragma once

#include <memory>
#include <vector>

#include "catalog/GameData.h"

class GameDataList {
public:
    std::vector<std::shared_ptr<GameData>> dataList;

    // The kind rewrite the category and bonus loaders apply to every record (GameData::NormalizeItemKind).
    void NormalizeItemKinds();
};

void to_json(OrderedJson& j, const GameDataList& v);
void from_json(const OrderedJson& j, GameDataList& v);
