// The picture list of one category: the user's bonus pictures, a gzip cache younger than
// periodReloadData minutes, or a download that refreshes the cache. The records go into
// GlobalData::ListGameData; `fill` shows them. The owner runs one load at a time (a RoutineSlot):
// an older one still downloading when the user picked another tab would mix two categories.
#pragma once

#include <functional>
#include <memory>

#include "catalog/Category.h"
#include "catalog/GameData.h"
#include "engine/routine/Routine.h"

class CategoryListLoader {
public:
    float periodReloadData = 60; // minutes a cached category list stays fresh

    // Loads the category's records and calls fill once they are in the store (also, with the store
    // unchanged, after a network failure); a list that is empty or does not read fills nothing.
    // Either failure then calls failed (which may be empty): quiet, but the screen may offer a retry.
    Routine AsyncLoad(std::shared_ptr<Category> category, std::function<void()> fill,
                      std::function<void()> failed = {});

    // Adds a record to ListGameData: finished mark and kind mapping first.
    static void AddGameData(const std::shared_ptr<GameData>& gameData);
};
