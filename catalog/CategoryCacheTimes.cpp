#include "catalog/CategoryCacheTimes.h"

#include <algorithm>

#include "catalog/GlobalData.h"
#include "catalog/LocalJsonFile.h"

namespace {
std::shared_ptr<DataCacheDataList> LoadOrEmpty() {
    auto loaded = LocalJsonFile::Load<DataCacheDataList>(GlobalData::DATA_CACHE);
    return loaded ? loaded : std::make_shared<DataCacheDataList>();
}
} // namespace

CategoryCacheTimes::CategoryCacheTimes(std::shared_ptr<DataCacheDataList>& caches) : caches(caches) {}

void CategoryCacheTimes::Load() {
    caches = LoadOrEmpty();
}

void CategoryCacheTimes::CacheNewCategory(const Category& category) {
    if (!caches) {
        // Not loaded yet: starting empty would drop the other categories' times at this write.
        caches = LoadOrEmpty();
    }
    std::string name = category.GetFileName();
    std::string now = Clock::FormatDateTime(Clock::Now());
    auto& list = caches->dataCaches;
    auto it = std::find_if(list.begin(), list.end(), [&](const DataCache& c) { return c.fileName == name; });
    if (it != list.end()) {
        it->dateTime = now;
    } else {
        list.push_back({name, now});
    }
    LocalJsonFile::Save(GlobalData::DATA_CACHE, *caches, LocalJsonFile::Bom::Without);
}

Clock::TimePoint CategoryCacheTimes::GetCacheTime(const Category& category) const {
    if (caches) {
        std::string name = category.GetFileName();
        for (const auto& cache : caches->dataCaches) {
            if (cache.fileName == name) {
                if (auto time = Clock::ParseDateTime(cache.dateTime); time.ok()) {
                    return time.value();
                }
                break;
            }
        }
    }
    auto yesterday = std::chrono::sys_days(Clock::Today()) - std::chrono::days(1);
    std::chrono::year_month_day date(yesterday);
    return Clock::LocalTime(static_cast<int>(date.year()),
                            static_cast<int>(static_cast<unsigned>(date.month())),
                            static_cast<int>(static_cast<unsigned>(date.day())));
}
