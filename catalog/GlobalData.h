// The global stores of the catalog and of the user's records, shared by both scenes for the whole
// run, with the local files behind them. A static class; everything runs on the main thread. The
// work is done by small classes over these slots: UserStores, CategoryCacheTimes, DailyCalendar,
// AchievementProgress and CategoryFinishedList.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/AchievementDataList.h"
#include "catalog/AchievementEvent.h"
#include "catalog/AdDisplayConfig.h"
#include "catalog/Category.h"
#include "catalog/Clock.h"
#include "catalog/DailyColorData.h"
#include "catalog/DataCacheDataList.h"
#include "catalog/GameDataList.h"
#include "catalog/GameFinishedDataList.h"
#include "catalog/MusicItemDataList.h"
#include "catalog/PageItemDataList.h"

class GlobalData {
public:
    GlobalData() = delete;

    static constexpr const char* GAME_FINISHED = "game_finished";
    static constexpr const char* MY_ART_FILE = "my_art.json";
    static constexpr const char* BONUS_FILE = "bonus.json";
    static constexpr const char* DAILY_COLOR_LOCAL = "daily_color_local.json";
    static constexpr const char* ACHIEVEMENT_LOCAL = "achievement_local.json";
    static constexpr const char* DATA_CACHE = "data_cache.json";

    static std::shared_ptr<GameFinishedDataList> gameFinishedDataList; // ids the user has colored
    static std::shared_ptr<GameDataList> myArtDataList;                // the user's works, most recent first
    static std::shared_ptr<DataCacheDataList> cacheDataList;           // download times of category lists
    static std::vector<std::shared_ptr<GameData>> ListGameData;        // pictures of the selected category
    static std::vector<std::shared_ptr<Category>> ListCategory;        // categories in tab order
    static std::shared_ptr<MusicItemDataList> musicDataList;
    static std::shared_ptr<PageItemDataList> pageItemDataList; // top pages
    static std::shared_ptr<GameDataList> dailyDataList;        // daily pictures and month headers
    static std::shared_ptr<GameDataList> localBonusDataList;   // the user's bonus pictures
    static std::shared_ptr<AchievementDataList> achievementDataList;
    static std::shared_ptr<DailyColorData> dailyColorData;
    static std::shared_ptr<AdDisplayConfig> adDisplayConfig;

    // Loads the stores from their files (missing files give empty stores), then the calendar.
    static void InitGlobalData();

    // Writes raise IOException to the caller.
    // A stored work: My Arts, then the finished set (the order the start-up repair can mend).
    static void CacheNewWork(const std::shared_ptr<GameData>& gameData);
    static void CacheNewGame(const GameData& gameData);
    static void RemoveFromFinished(const GameData& gameData);
    static bool IsGameFinished(int itemID);
    // Puts this very record at the front of My Arts, once.
    static void CacheNewMyArt(const std::shared_ptr<GameData>& gameData);
    static void RemoveFromMyArt(const GameData& gameData);
    static void SaveLocalBonus();
    static void CacheNewCategory(const Category& category);
    // Yesterday at midnight when the category was never downloaded or its time does not parse.
    static Clock::TimePoint GetCacheTime(const Category& category);
    // Adds the picture to the category's finished list; returns the list's length.
    static int ProcessFinishedArticleInCategory(int categoryID, const GameData& gameData);

    // The daily calendar.
    static void InitDailyColorData();
    static void SaveDailyColorData();

    // Achievements. The list must be loaded (saved file or built-in table) for them to count.
    static void ProcessItem(const GameData& gameData, const AchievementEvent& event);
    // The same with the event spelled out; categoryID2 is not used.
    static void ProcessItem(const GameData& gameData, bool daily, bool finished, bool replay, int totalRegion,
                            int categoryID2, int totalUseHint, int totalCollectHint);
    static void HandleSaveImage();
    static void HandleShareImage();
    // The saved achievements, or nullptr when the file is missing or unreadable.
    static std::shared_ptr<AchievementDataList> LoadLocalAchievement();
    static void SaveLocalAchievement();

    static std::string PathOf(const std::string& fileName);
    // Drops every store, as at process start (for tests and a new data folder).
    static void ClearStores();
};
