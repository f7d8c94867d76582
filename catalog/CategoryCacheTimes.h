// When each category's picture list was last downloaded ("data_cache.json"), behind GlobalData's
// cacheDataList slot. The cache rule that reads these times belongs to the main menu.
#pragma once

#include <memory>

#include "catalog/Category.h"
#include "catalog/Clock.h"
#include "catalog/DataCacheDataList.h"

class CategoryCacheTimes {
public:
    explicit CategoryCacheTimes(std::shared_ptr<DataCacheDataList>& caches);

    // A missing or unreadable file gives an empty list.
    void Load();
    // Records now as the download time of the category's list and writes the file (raises IOException).
    void CacheNewCategory(const Category& category);
    // Yesterday at midnight when the category was never downloaded or its time does not parse.
    Clock::TimePoint GetCacheTime(const Category& category) const;

private:
    std::shared_ptr<DataCacheDataList>& caches;
};
