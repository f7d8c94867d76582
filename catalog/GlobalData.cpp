#include "catalog/GlobalData.h"

#include <algorithm>
#include <exception>
#include <map>

#include "catalog/LocalJsonFile.h"
#include "engine/core/Log.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"

std::shared_ptr<GameFinishedDataList> GlobalData::gameFinishedDataList;
std::shared_ptr<GameDataList> GlobalData::myArtDataList;
std::shared_ptr<DataCacheDataList> GlobalData::cacheDataList;
std::vector<std::shared_ptr<GameData>> GlobalData::ListGameData;
std::vector<std::shared_ptr<Category>> GlobalData::ListCategory;
std::shared_ptr<MusicItemDataList> GlobalData::musicDataList;
std::shared_ptr<PageItemDataList> GlobalData::pageItemDataList;
std::shared_ptr<GameDataList> GlobalData::dailyDataList;
std::shared_ptr<GameDataList> GlobalData::localBonusDataList;
std::shared_ptr<AchievementDataList> GlobalData::achievementDataList;
std::shared_ptr<DailyColorData> GlobalData::dailyColorData;
std::shared_ptr<AdDisplayConfig> GlobalData::adDisplayConfig;

namespace {
using Bom = LocalJsonFile::Bom;

template <typename T> std::shared_ptr<T> LoadOrEmpty(const char* fileName) {
    auto loaded = LocalJsonFile::Load<T>(fileName);
    return loaded ? loaded : std::make_shared<T>();
}

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

int Count(size_t n) {
    return static_cast<int>(std::min<size_t>(n, INT32_MAX));
}

// Counters read back from a file may already sit at the top of the range; they stop there.
void Increment(int& counter) {
    if (counter < INT32_MAX) {
        ++counter;
    }
}

// The achievements to count; none until the saved file or the built-in table has been loaded.
std::vector<std::shared_ptr<AchievementItem>> Achievements() {
    std::vector<std::shared_ptr<AchievementItem>> items;
    if (GlobalData::achievementDataList && GlobalData::achievementDataList->achievements) {
        for (const auto& item : *GlobalData::achievementDataList->achievements) {
            if (item) {
                items.push_back(item);
            }
        }
    }
    return items;
}

// The level a month or year goal is showing: the first reached but unclaimed one, else the first.
const AchievementLevel* CurrentLevel(const AchievementItem& item) {
    for (const auto& level : item.AchievementLevels) {
        if (level.Finished && !level.Claim) {
            return &level;
        }
    }
    return item.AchievementLevels.empty() ? nullptr : &item.AchievementLevels.front();
}

AchievementLevel* FirstUnfinishedLevel(AchievementItem& item, int levelID) {
    for (auto& level : item.AchievementLevels) {
        if (!level.Finished && level.LevelID == levelID) {
            return &level;
        }
    }
    return nullptr;
}

std::vector<std::string> SplitAtComma(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}
} // namespace

std::string GlobalData::PathOf(const std::string& fileName) {
    return LocalJsonFile::PathOf(fileName);
}

void GlobalData::ClearStores() {
    gameFinishedDataList.reset();
    myArtDataList.reset();
    cacheDataList.reset();
    ListGameData.clear();
    ListCategory.clear();
    musicDataList.reset();
    pageItemDataList.reset();
    dailyDataList.reset();
    localBonusDataList.reset();
    achievementDataList.reset();
    dailyColorData.reset();
    adDisplayConfig.reset();
}

void GlobalData::InitGlobalData() {
    gameFinishedDataList = LoadOrEmpty<GameFinishedDataList>(GAME_FINISHED);
    localBonusDataList = LoadOrEmpty<GameDataList>(BONUS_FILE);
    myArtDataList = LoadOrEmpty<GameDataList>(MY_ART_FILE);
    achievementDataList = std::make_shared<AchievementDataList>();
    cacheDataList = LoadOrEmpty<DataCacheDataList>(DATA_CACHE);
    InitDailyColorData();
}

// Operations that arrive before InitGlobalData load their store first: starting it empty would
// overwrite the user's file at the next write.
void GlobalData::EnsureFinishedSet() {
    if (!gameFinishedDataList) {
        gameFinishedDataList = LoadOrEmpty<GameFinishedDataList>(GAME_FINISHED);
    }
}

void GlobalData::EnsureMyArts() {
    if (!myArtDataList) {
        myArtDataList = LoadOrEmpty<GameDataList>(MY_ART_FILE);
    }
}

void GlobalData::EnsureCacheList() {
    if (!cacheDataList) {
        cacheDataList = LoadOrEmpty<DataCacheDataList>(DATA_CACHE);
    }
}

void GlobalData::CacheNewGame(const GameData& gameData) {
    EnsureFinishedSet();
    auto& ids = gameFinishedDataList->dataList;
    if (Contains(ids, gameData.itemID)) {
        return;
    }
    ids.push_back(gameData.itemID);
    LocalJsonFile::Save(GAME_FINISHED, *gameFinishedDataList, Bom::Without);
}

void GlobalData::RemoveFromFinished(const GameData& gameData) {
    EnsureFinishedSet();
    auto& ids = gameFinishedDataList->dataList;
    auto it = std::find(ids.begin(), ids.end(), gameData.itemID);
    if (it == ids.end()) {
        return;
    }
    ids.erase(it);
    if (!ids.empty()) {
        LocalJsonFile::Save(GAME_FINISHED, *gameFinishedDataList, Bom::Without);
        return;
    }
    try {
        File::Delete(PathOf(GAME_FINISHED));
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot delete the empty finished set: ") + e.what());
    }
}

bool GlobalData::IsGameFinished(int itemID) {
    return gameFinishedDataList && Contains(gameFinishedDataList->dataList, itemID);
}

void GlobalData::CacheNewMyArt(const std::shared_ptr<GameData>& gameData) {
    if (!gameData) {
        return;
    }
    EnsureMyArts();
    auto& list = myArtDataList->dataList;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& g) { return g && g->itemID == gameData->itemID; });
    if (it != list.end()) {
        list.erase(it);
    }
    list.insert(list.begin(), gameData);
    LocalJsonFile::Save(MY_ART_FILE, *myArtDataList, Bom::With);
}

void GlobalData::RemoveFromMyArt(const GameData& gameData) {
    EnsureMyArts();
    auto& list = myArtDataList->dataList;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& g) { return g && g->itemID == gameData.itemID; });
    if (it != list.end()) {
        list.erase(it);
    }
    LocalJsonFile::Save(MY_ART_FILE, *myArtDataList, Bom::With);
}

void GlobalData::SaveLocalBonus() {
    if (!localBonusDataList) {
        // Never loaded: writing an empty list here would drop the saved bonus pictures.
        localBonusDataList = LoadOrEmpty<GameDataList>(BONUS_FILE);
    }
    LocalJsonFile::Save(BONUS_FILE, *localBonusDataList, Bom::With);
}

void GlobalData::CacheNewCategory(const Category& category) {
    EnsureCacheList();
    std::string name = category.GetFileName();
    std::string now = Clock::FormatDateTime(Clock::Now());
    auto& caches = cacheDataList->dataCaches;
    auto it =
        std::find_if(caches.begin(), caches.end(), [&](const DataCache& c) { return c.fileName == name; });
    if (it != caches.end()) {
        it->dateTime = now;
    } else {
        caches.push_back({name, now});
    }
    LocalJsonFile::Save(DATA_CACHE, *cacheDataList, Bom::Without);
}

Clock::TimePoint GlobalData::GetCacheTime(const Category& category) {
    if (cacheDataList) {
        std::string name = category.GetFileName();
        for (const auto& cache : cacheDataList->dataCaches) {
            if (cache.fileName == name) {
                if (auto time = Clock::ParseDateTime(cache.dateTime); time.ok()) {
                    return time.value();
                }
                break;
            }
        }
    }
    auto today = Clock::Today();
    auto yesterday = std::chrono::sys_days(today) - std::chrono::days(1);
    std::chrono::year_month_day date(yesterday);
    return Clock::LocalTime(static_cast<int>(date.year()),
                            static_cast<int>(static_cast<unsigned>(date.month())),
                            static_cast<int>(static_cast<unsigned>(date.day())));
}

int GlobalData::ProcessFinishedArticleInCategory(int categoryID, const GameData& gameData) {
    std::string path = PathOf(Category::GetFinishedFileName(categoryID));
    std::string id = std::to_string(gameData.itemID);
    if (!File::Exists(path)) {
        Util::WriteCompressFile(path, id);
        return 1;
    }
    std::string text = Util::ReadCompressFile(path);
    if (text.empty()) {
        // An empty list holds no ids; appending ",id" to it would count a phantom entry.
        Util::WriteCompressFile(path, id);
        return 1;
    }
    auto pieces = SplitAtComma(text);
    if (std::find(pieces.begin(), pieces.end(), id) != pieces.end()) {
        return Count(pieces.size());
    }
    Util::WriteCompressFile(path, text + "," + id);
    return Count(pieces.size() + 1);
}

void GlobalData::InitDailyColorData() {
    dailyColorData = LocalJsonFile::Load<DailyColorData>(DAILY_COLOR_LOCAL);
    if (!dailyColorData) {
        dailyColorData = std::make_shared<DailyColorData>();
        dailyColorData->startActiveDay = Clock::TodayKey();
        dailyColorData->endActiveDay = dailyColorData->startActiveDay;
        try {
            SaveDailyColorData();
        } catch (const std::exception& e) {
            // Start-up goes on; the record is in memory and the next finish saves it again.
            Log::Error(std::string("cannot save the new daily calendar: ") + e.what());
        }
    }
}

void GlobalData::SaveDailyColorData() {
    if (dailyColorData) {
        LocalJsonFile::Save(DAILY_COLOR_LOCAL, *dailyColorData, Bom::Without);
    }
}

void GlobalData::ProcessItem(const GameData& gameData, bool daily, bool finished, bool replay,
                             int totalRegion, [[maybe_unused]] int categoryID2, int totalUseHint,
                             int totalCollectHint) {
    if (!dailyColorData) {
        InitDailyColorData();
    }
    DailyColorData& calendar = *dailyColorData;
    const auto achievements = Achievements();
    const int id = gameData.itemID;

    if (finished) {
        if (daily && !Contains(calendar.finishedDailyItems, id)) {
            calendar.finishedDailyItems.push_back(id);
            std::map<const AchievementItem*, const AchievementLevel*> currentLevel;
            for (const auto& a : achievements) {
                if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_MONTH_DAILY ||
                    a->Kind == AchievementItem::ACHIE_KIND_FINISHED_YEAR_DAILY) {
                    currentLevel[a.get()] = CurrentLevel(*a);
                }
            }
            // A daily picture counts under its own date; one without a real date has no calendar day.
            if (DailyColorData::IsRealDate(gameData.year, gameData.month, gameData.day)) {
                YearDailyColorData& year = calendar.SearchYear(gameData.year);
                MonthDailyColorData& month = year.SearchMonth(gameData.month);
                if (month.SearchDay(gameData.day) == -1) {
                    Increment(year.progress);
                    month.days.push_back(gameData.day);
                    int daysInMonth = Count(month.days.size());
                    for (const auto& a : achievements) {
                        if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_MONTH_DAILY) {
                            AchievementLevel* level =
                                FirstUnfinishedLevel(*a, gameData.year * 100 + gameData.month);
                            if (level) {
                                if (daysInMonth >= level->MaxValue) {
                                    level->Finished = true;
                                }
                                if (level == currentLevel[a.get()]) {
                                    a->Progress = daysInMonth;
                                }
                            }
                        }
                    }
                    for (const auto& a : achievements) {
                        if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_YEAR_DAILY) {
                            AchievementLevel* level = FirstUnfinishedLevel(*a, gameData.year);
                            if (level) {
                                if (year.progress >= level->MaxValue) {
                                    level->Finished = true;
                                }
                                if (level == currentLevel[a.get()]) {
                                    a->Progress = year.progress;
                                }
                            }
                        }
                    }
                }
            }
            for (const auto& a : achievements) {
                if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_DAILY) {
                    a->Progress = Count(calendar.finishedDailyItems.size());
                    a->CheckLevels();
                }
            }
        }

        bool alreadyFinished = Contains(calendar.finishedItems, id);
        if (!alreadyFinished) {
            Increment(calendar.totalFinished);
            calendar.finishedItems.push_back(id);
        }
        Increment(calendar.finishedToday);

        for (const auto& a : achievements) {
            if (replay ? a->Kind == AchievementItem::ACHIE_KIND_REPLAY
                       : a->Kind == AchievementItem::ACHIE_KIND_INTENSE) {
                a->AddProgress(1);
            }
            if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_PICTURE && !alreadyFinished) {
                a->Progress = Count(calendar.finishedItems.size());
                a->CheckLevels();
            }
            if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_CATEGORY_ART && !daily && !alreadyFinished &&
                gameData.categoryids) {
                for (int categoryID : *gameData.categoryids) {
                    if (categoryID != a->Tag) {
                        continue;
                    }
                    try {
                        int n = ProcessFinishedArticleInCategory(categoryID, gameData);
                        if (n != a->Progress) {
                            a->Progress = n;
                            a->CheckLevels();
                        }
                    } catch (const std::exception& e) {
                        // The category list only feeds this counter; a damaged one must not stop the rest.
                        Log::Error("cannot update the finished list of category " +
                                   std::to_string(categoryID) + ": " + e.what());
                    }
                }
            }
        }
    }

    for (const auto& a : achievements) {
        if (a->Kind == AchievementItem::ACHIE_KIND_COLOR_AREA) {
            a->AddProgress(totalRegion);
        }
    }

    if (totalUseHint > 0 || totalCollectHint > 0) {
        for (const auto& a : achievements) {
            if (a->Kind == AchievementItem::ACHIE_KIND_USE_HINT && totalUseHint > 0) {
                a->AddProgress(totalUseHint);
            }
            if (a->Kind == AchievementItem::ACHIE_KIND_COLLECT_HINT && totalCollectHint > 0) {
                a->AddProgress(totalCollectHint);
            }
        }
    }

    if (finished && gameData.categoryids) {
        for (int categoryID : *gameData.categoryids) {
            if (Contains(calendar.categorys, categoryID)) {
                continue;
            }
            calendar.categorys.push_back(categoryID);
            for (const auto& a : achievements) {
                if (a->Kind == AchievementItem::ACHIE_KIND_TRY_ALL) {
                    a->AddProgress(1);
                }
            }
        }
    }

    // Both files are attempted even when the first write fails.
    std::exception_ptr failure;
    try {
        SaveDailyColorData();
    } catch (...) {
        failure = std::current_exception();
    }
    SaveLocalAchievement();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void GlobalData::CountKind(int kind) {
    for (const auto& a : Achievements()) {
        if (a->Kind == kind) {
            a->AddProgress(1);
        }
    }
    SaveLocalAchievement();
}

void GlobalData::HandleSaveImage() {
    CountKind(AchievementItem::ACHIE_KIND_SAVE_IMAGE);
}

void GlobalData::HandleShareImage() {
    CountKind(AchievementItem::ACHIE_KIND_SHARE_IMAGE);
}

std::shared_ptr<AchievementDataList> GlobalData::LoadLocalAchievement() {
    return LocalJsonFile::Load<AchievementDataList>(ACHIEVEMENT_LOCAL);
}

void GlobalData::SaveLocalAchievement() {
    // A record without a list has nothing to keep; writing it would erase the saved progress.
    if (achievementDataList && achievementDataList->achievements) {
        LocalJsonFile::Save(ACHIEVEMENT_LOCAL, *achievementDataList, Bom::Without);
    }
}
