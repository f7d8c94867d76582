#include "catalog/GlobalData.h"

#include "catalog/AchievementProgress.h"
#include "catalog/CategoryCacheTimes.h"
#include "catalog/CategoryFinishedList.h"
#include "catalog/DailyCalendar.h"
#include "catalog/LocalJsonFile.h"
#include "catalog/UserStores.h"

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
// The workers hold references to the slots above, so a store replaced through its public field is
// the one they work on.
UserStores& Users() {
    static UserStores users{GlobalData::gameFinishedDataList, GlobalData::myArtDataList,
                            GlobalData::localBonusDataList};
    return users;
}

CategoryCacheTimes& CacheTimes() {
    static CategoryCacheTimes times{GlobalData::cacheDataList};
    return times;
}

DailyCalendar& Calendar() {
    static DailyCalendar calendar{GlobalData::dailyColorData};
    return calendar;
}

AchievementProgress& Achievements() {
    static AchievementProgress progress{GlobalData::achievementDataList, Calendar()};
    return progress;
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
    Users().Load();
    Users().Reconcile();
    achievementDataList = std::make_shared<AchievementDataList>();
    CacheTimes().Load();
    Calendar().Init();
}

void GlobalData::CacheNewWork(const std::shared_ptr<GameData>& gameData) {
    Users().CacheNewWork(gameData);
}

void GlobalData::CacheNewGame(const GameData& gameData) {
    Users().CacheNewGame(gameData);
}

void GlobalData::RemoveFromFinished(const GameData& gameData) {
    Users().RemoveFromFinished(gameData);
}

bool GlobalData::IsGameFinished(int itemID) {
    return Users().IsGameFinished(itemID);
}

void GlobalData::CacheNewMyArt(const std::shared_ptr<GameData>& gameData) {
    Users().CacheNewMyArt(gameData);
}

void GlobalData::RemoveFromMyArt(const GameData& gameData) {
    Users().RemoveFromMyArt(gameData);
}

void GlobalData::SaveLocalBonus() {
    Users().SaveLocalBonus();
}

void GlobalData::CacheNewCategory(const Category& category) {
    CacheTimes().CacheNewCategory(category);
}

Clock::TimePoint GlobalData::GetCacheTime(const Category& category) {
    return CacheTimes().GetCacheTime(category);
}

int GlobalData::ProcessFinishedArticleInCategory(int categoryID, const GameData& gameData) {
    return CategoryFinishedList::Add(categoryID, gameData.itemID);
}

void GlobalData::InitDailyColorData() {
    Calendar().Init();
}

void GlobalData::SaveDailyColorData() {
    Calendar().Save();
}

void GlobalData::ProcessItem(const GameData& gameData, const AchievementEvent& event) {
    Achievements().Record(gameData, event);
}

void GlobalData::ProcessItem(const GameData& gameData, bool daily, bool finished, bool replay,
                             int totalRegion, [[maybe_unused]] int categoryID2, int totalUseHint,
                             int totalCollectHint) {
    ProcessItem(gameData, AchievementEvent{.daily = daily,
                                           .finished = finished,
                                           .replay = replay,
                                           .totalRegion = totalRegion,
                                           .totalUseHint = totalUseHint,
                                           .totalCollectHint = totalCollectHint});
}

void GlobalData::HandleSaveImage() {
    Achievements().CountKind(AchievementItem::ACHIE_KIND_SAVE_IMAGE);
}

void GlobalData::HandleShareImage() {
    Achievements().CountKind(AchievementItem::ACHIE_KIND_SHARE_IMAGE);
}

std::shared_ptr<AchievementDataList> GlobalData::LoadLocalAchievement() {
    return AchievementProgress::Load();
}

void GlobalData::SaveLocalAchievement() {
    Achievements().Save();
}
