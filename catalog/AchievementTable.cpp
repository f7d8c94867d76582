#include "catalog/AchievementTable.h"

#include <algorithm>

#include "catalog/DailyColorData.h"
#include "catalog/GlobalData.h"
#include "catalog/LocalJsonFile.h"
#include "catalog/LocalSaveNotice.h"
#include "engine/core/Log.h"

namespace {
struct LevelRow {
    int maxValue;
    const char* title;
    int levelID;
    int reward; // 1..4: RewardN.json
};

std::string Join(const std::string& endpoint, const char* path) {
    if (!endpoint.empty() && endpoint.back() == '/') {
        return endpoint.substr(0, endpoint.size() - 1) + path;
    }
    return endpoint + path;
}

std::shared_ptr<AchievementItem> Make(const std::string& endpoint, int itemID, int kind, const char* title,
                                      std::initializer_list<LevelRow> levels) {
    auto item = std::make_shared<AchievementItem>();
    item->ItemID = itemID;
    item->Title = title;
    item->BackgroundColor = "#000000";
    item->UnfinishedThumbUrl = Join(endpoint, "/003_Eagle.png");
    item->FinishedThumbUrl = Join(endpoint, "/004_Fish.png");
    item->Progress = 0;
    item->Tag = 0;
    item->Kind = kind;
    for (const auto& row : levels) {
        AchievementLevel level;
        level.MaxValue = row.maxValue;
        level.Title = row.title;
        level.LevelID = row.levelID;
        level.RewardUrl =
            Join(endpoint, ("/color_test/Reward" + std::to_string(row.reward) + ".json").c_str());
        item->AchievementLevels.push_back(std::move(level));
    }
    return item;
}
} // namespace

std::vector<std::shared_ptr<AchievementItem>> AchievementTable::Build(const std::string& e,
                                                                      int categoryCount) {
    using A = AchievementItem;
    // The month and year goals name February 2020 and the year 2020: complete means every day of it.
    const int monthDays = DailyColorData::GetDaysInMonth(2020, 2);
    const int yearDays = DailyColorData::GetTotalDay(2020);
    const int categories = std::max(1, categoryCount);
    return {
        Make(e, 101, A::ACHIE_KIND_FINISHED_PICTURE, "Artist is born",
             {{1, "Color 1 picture", 1, 1},
              {200, "Color 200 pictures", 2, 2},
              {500, "Color 500 pictures", 3, 3},
              {1000, "Color 1000 picture", 4, 4}}),
        Make(e, 102, A::ACHIE_KIND_FINISHED_DAILY, "Challenge accepted",
             {{7, "Color 7 Daily pictures", 1, 1},
              {100, "Color 100 Daily pictures", 2, 2},
              {365, "Color 365 Daily pictures", 3, 3}}),
        Make(e, 103, A::ACHIE_KIND_USE_HINT, "Time economy",
             {{15, "Use 15 hints", 1, 1}, {100, "Use 100 hints", 2, 2}, {900, "Use 900 hints", 3, 3}}),
        Make(e, 104, A::ACHIE_KIND_ACTIVE, "A good place to be",
             {{5, "Return to app for 5 days", 1, 1},
              {30, "Return to app for 30 days", 2, 2},
              {90, "Return to app for 90 days", 3, 3}}),
        Make(e, 105, A::ACHIE_KIND_INTENSE, "Quite addictive",
             {{5, "Color 5 pictures a day", 1, 1},
              {15, "Color 15 pictures a day", 2, 2},
              {45, "Color 45 pictures a day", 3, 3}}),
        Make(e, 106, A::ACHIE_KIND_REPLAY, "No such thing as new",
             {{3, "Replay 3 pictures", 1, 1},
              {100, "Replay 100 pictures", 2, 2},
              {300, "Replay 300 pictures", 3, 3}}),
        Make(e, 107, A::ACHIE_KIND_SHARE_IMAGE, "Sharing is caring",
             {{5, "Share 5 pictures", 1, 1},
              {50, "Share 50 pictures", 2, 2},
              {150, "Share 150 pictures", 3, 3}}),
        Make(e, 108, A::ACHIE_KIND_COLOR_AREA, "Relax and color",
             {{30000, "Color 30,000 areas", 1, 1},
              {200000, "Color 200,000 areas", 2, 2},
              {600000, "Color 600,000 areas", 3, 3}}),
        Make(e, 109, A::ACHIE_KIND_FINISHED_MONTH_DAILY, "Winning habit",
             {{monthDays, "Full month of Daily pictures completed", 202002, 1}}),
        Make(e, 110, A::ACHIE_KIND_SAVE_IMAGE, "I want to keep it",
             {{15, "Save 15 pictures", 1, 1},
              {50, "Save 50 pictures", 2, 1},
              {150, "Save 150 pictures", 3, 1}}),
        Make(e, 111, A::ACHIE_KIND_TRY_ALL, "Try everything",
             {{categories, "Color 1 picture from each category", 1, 1}}),
        Make(e, 112, A::ACHIE_KIND_FINISHED_YEAR_DAILY, "Fancy unicorn",
             {{yearDays, "Full year of Daily pictures completed", 2020, 1}}),
        Make(e, 113, A::ACHIE_KIND_COLLECT_HINT, "Sooner or later", {{10, "Collect 10 hints", 1, 1}}),
    };
}

void AchievementTable::LoadAchievement(const std::string& contentEndpoint, int categoryCount) {
    if (!GlobalData::achievementDataList) {
        GlobalData::achievementDataList = std::make_shared<AchievementDataList>();
    }
    auto& list = GlobalData::achievementDataList->achievements;
    if (!list) {
        list.emplace();
    }
    for (auto& item : Build(contentEndpoint, categoryCount)) {
        list->push_back(std::move(item));
    }
    try {
        LocalJsonFile::Save(EXPORT_FILE, *GlobalData::achievementDataList, LocalJsonFile::Bom::Without);
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot write the achievement export: ") + e.what());
    }
}

void AchievementTable::LoadAtStartUp(const std::string& contentEndpoint, int categoryCount) {
    auto saved = GlobalData::LoadLocalAchievement();
    if (saved && saved->achievements) {
        GlobalData::achievementDataList = saved;
        return;
    }
    GlobalData::achievementDataList = std::make_shared<AchievementDataList>();
    LoadAchievement(contentEndpoint, categoryCount);
    try {
        GlobalData::SaveLocalAchievement();
    } catch (const std::exception& e) {
        // The list works from memory; the next counted event saves it again.
        LocalSaveNotice::Report(GlobalData::ACHIEVEMENT_LOCAL, e);
    }
}
