// One catalog as the start-up chain read it: every document fetched, read and checked before any
// store changes, so a failed step leaves the stores as they were.
#pragma once

#include <memory>
#include <vector>

#include "catalog/Category.h"
#include "catalog/GameDataList.h"
#include "catalog/MusicItemDataList.h"
#include "catalog/PageItemDataList.h"

struct CatalogSnapshot {
    std::vector<std::shared_ptr<Category>> categories; // never empty
    std::shared_ptr<GameDataList> daily;               // filtered to today; may hold no records
    std::shared_ptr<PageItemDataList> pages;           // filtered to today; at least one page
    std::shared_ptr<MusicItemDataList> music;          // null: the store keeps the list it had
};
