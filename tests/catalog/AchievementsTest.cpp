#include <gtest/gtest.h>

#include "CatalogFixture.h"
#include "catalog/AchievementBinding.h"
#include "catalog/AchievementTable.h"
#include "catalog/LocalSaveNotice.h"

namespace {
AchievementLevel Level(int maxValue, const char* title, int levelID) {
    AchievementLevel level;
    level.MaxValue = maxValue;
    level.Title = title;
    level.LevelID = levelID;
    return level;
}
} // namespace

class Achievements : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        GlobalData::InitGlobalData();
        AchievementTable::LoadAchievement("http://127.0.0.1/achie", 3);
    }
    int ProgressOf(int itemID) {
        return GlobalData::achievementDataList->SearchAchievement(itemID)->Progress;
    }
    std::vector<bool> FinishedLevels(int itemID) {
        std::vector<bool> finished;
        for (const auto& level :
             GlobalData::achievementDataList->SearchAchievement(itemID)->AchievementLevels) {
            finished.push_back(level.Finished);
        }
        return finished;
    }
    static std::shared_ptr<GameData> Daily(int id, int year, int month, int day) {
        auto g = Picture(id);
        g->year = year;
        g->month = month;
        g->day = day;
        return g;
    }
};

TEST_F(Achievements, BuiltInTableIsCompleteAndExported) {
    const auto& list = *GlobalData::achievementDataList->achievements;
    ASSERT_EQ(list.size(), 13u);
    std::vector<int> kinds;
    for (const auto& a : list) {
        kinds.push_back(a->Kind);
        EXPECT_EQ(a->BackgroundColor, "#000000");
        EXPECT_EQ(a->UnfinishedThumbUrl, "http://127.0.0.1/achie/003_Eagle.png");
        EXPECT_EQ(a->FinishedThumbUrl, "http://127.0.0.1/achie/004_Fish.png");
        EXPECT_FALSE(a->AchievementLevels.empty());
    }
    EXPECT_EQ(kinds, (std::vector<int>{101, 102, 103, 107, 110, 111, 106, 108, 112, 105, 109, 113, 104}));
    auto artist = GlobalData::achievementDataList->SearchAchievement(101);
    EXPECT_EQ(artist->AchievementLevels[3].MaxValue, 1000);
    EXPECT_EQ(artist->AchievementLevels[3].RewardUrl, "http://127.0.0.1/achie/color_test/Reward4.json");
    EXPECT_EQ(artist->SearchLevel(2)->Title, "Color 200 pictures");
    EXPECT_EQ(artist->SearchLevel(9), nullptr);
    EXPECT_EQ(GlobalData::achievementDataList->SearchAchievement(109)->AchievementLevels[0].MaxValue, 29);
    EXPECT_EQ(GlobalData::achievementDataList->SearchAchievement(109)->AchievementLevels[0].LevelID, 202002);
    EXPECT_EQ(GlobalData::achievementDataList->SearchAchievement(111)->AchievementLevels[0].MaxValue, 3);
    EXPECT_EQ(GlobalData::achievementDataList->SearchAchievement(112)->AchievementLevels[0].MaxValue, 366);
    EXPECT_EQ(GlobalData::achievementDataList->SearchAchievement(999), nullptr);

    auto exported = JsonRecord::Parse<AchievementDataList>(Read(AchievementTable::EXPORT_FILE));
    ASSERT_TRUE(exported.ok()) << exported.error();
    EXPECT_EQ(JsonRecord::Write(exported.value()), JsonRecord::Write(*GlobalData::achievementDataList));
}

TEST_F(Achievements, FirstFinishCountsPictureAndReplayCountsOnlyReplay) {
    auto picture = Picture(1);
    GlobalData::ProcessItem(*picture, false, true, false, 40, 0, 0, 0);
    EXPECT_EQ(ProgressOf(101), 1);
    EXPECT_EQ(FinishedLevels(101), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(ProgressOf(105), 1); // kind 110: a finish that is not a replay
    EXPECT_EQ(ProgressOf(106), 0);
    EXPECT_EQ(ProgressOf(108), 40);

    GlobalData::ProcessItem(*picture, false, true, true, 25, 0, 0, 0);
    EXPECT_EQ(ProgressOf(101), 1);
    EXPECT_EQ(ProgressOf(105), 1);
    EXPECT_EQ(ProgressOf(106), 1);
    EXPECT_EQ(ProgressOf(108), 65);

    // An unfinished coloring only counts its regions.
    GlobalData::ProcessItem(*Picture(2), false, false, false, 5, 0, 0, 0);
    EXPECT_EQ(ProgressOf(101), 1);
    EXPECT_EQ(ProgressOf(108), 70);

    auto saved = GlobalData::LoadLocalAchievement();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SearchAchievement(108)->Progress, 70);
}

TEST_F(Achievements, LevelsReachedTogether) {
    auto artist = GlobalData::achievementDataList->SearchAchievement(101);
    artist->Progress = 200;
    artist->CheckLevels();
    EXPECT_EQ(FinishedLevels(101), (std::vector<bool>{true, true, false, false}));
    GlobalData::ProcessItem(*Picture(1), false, false, false, 600000, 0, 0, 0);
    EXPECT_EQ(FinishedLevels(108), (std::vector<bool>{true, true, true}));
}

TEST_F(Achievements, HintCounts) {
    struct Case {
        int used, collected, useProgress, collectProgress;
    } cases[] = {{0, 0, 0, 0}, {3, 0, 3, 0}, {0, 10, 3, 10}, {-4, 2, 3, 12}};
    for (const auto& c : cases) {
        GlobalData::ProcessItem(*Picture(1), false, false, false, 0, 0, c.used, c.collected);
        EXPECT_EQ(ProgressOf(103), c.useProgress) << c.used << "," << c.collected;
        EXPECT_EQ(ProgressOf(113), c.collectProgress) << c.used << "," << c.collected;
    }
    EXPECT_EQ(FinishedLevels(113), std::vector<bool>{true});
}

TEST_F(Achievements, DailyDaysFeedMonthYearAndDailyGoals) {
    for (int day = 1; day <= 28; ++day) {
        GlobalData::ProcessItem(*Daily(1000 + day, 2020, 2, day), true, true, false, 0, 0, 0, 0);
    }
    EXPECT_EQ(ProgressOf(109), 28);
    EXPECT_EQ(FinishedLevels(109), std::vector<bool>{false});
    EXPECT_EQ(ProgressOf(102), 28);
    EXPECT_EQ(ProgressOf(112), 28);

    // Another picture of a day already recorded changes no calendar counter.
    GlobalData::ProcessItem(*Daily(2000, 2020, 2, 5), true, true, false, 0, 0, 0, 0);
    EXPECT_EQ(ProgressOf(109), 28);
    EXPECT_EQ(ProgressOf(112), 28);
    EXPECT_EQ(GlobalData::dailyColorData->SearchYear(2020).progress, 28);
    EXPECT_EQ(ProgressOf(102), 29); // still a distinct daily picture

    GlobalData::ProcessItem(*Daily(1029, 2020, 2, 29), true, true, false, 0, 0, 0, 0);
    EXPECT_EQ(FinishedLevels(109), std::vector<bool>{true});
    EXPECT_EQ(ProgressOf(109), 29);

    // Days of other months count for the year only.
    GlobalData::ProcessItem(*Daily(3000, 2020, 3, 1), true, true, false, 0, 0, 0, 0);
    EXPECT_EQ(ProgressOf(109), 29);
    EXPECT_EQ(ProgressOf(112), 30);
}

TEST_F(Achievements, CategoryGoalsCountDistinctPictures) {
    auto tagged = std::make_shared<AchievementItem>();
    tagged->ItemID = 500;
    tagged->Kind = AchievementItem::ACHIE_KIND_FINISHED_CATEGORY_ART;
    tagged->Tag = 4;
    tagged->AchievementLevels.push_back(Level(2, "", 1));
    GlobalData::achievementDataList->achievements->push_back(tagged);

    struct Step {
        int id;
        std::vector<int> categories;
        int tagged, tryAll;
    } steps[] = {
        {1, {4}, 1, 1}, {1, {4}, 1, 1}, {2, {4, 7}, 2, 2}, {3, {9}, 2, 3}, {4, {9}, 2, 3},
    };
    for (const auto& s : steps) {
        auto g = Picture(s.id);
        g->categoryids = s.categories;
        GlobalData::ProcessItem(*g, false, true, false, 0, 0, 0, 0);
        EXPECT_EQ(tagged->Progress, s.tagged) << s.id;
        EXPECT_EQ(ProgressOf(111), s.tryAll) << s.id;
    }
    EXPECT_TRUE(tagged->AchievementLevels[0].Finished);
    EXPECT_EQ(FinishedLevels(111), std::vector<bool>{true});
}

TEST_F(Achievements, SaveAndShareCountersAreSaved) {
    GlobalData::HandleSaveImage();
    GlobalData::HandleSaveImage();
    GlobalData::HandleShareImage();
    auto saved = GlobalData::LoadLocalAchievement();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SearchAchievement(110)->Progress, 2);
    EXPECT_EQ(saved->SearchAchievement(107)->Progress, 1);
}

TEST_F(Achievements, RecordWithoutListNeverOverwritesSavedProgress) {
    GlobalData::HandleShareImage();
    std::string saved = Read(GlobalData::ACHIEVEMENT_LOCAL);
    GlobalData::ClearStores();
    GlobalData::InitGlobalData(); // an empty record without a list
    GlobalData::HandleShareImage();
    GlobalData::ProcessItem(*Picture(1), false, true, false, 3, 0, 1, 1);
    EXPECT_EQ(Read(GlobalData::ACHIEVEMENT_LOCAL), saved);

    AchievementTable::LoadAtStartUp("http://127.0.0.1/achie", 3);
    EXPECT_EQ(ProgressOf(107), 1);
    Write(GlobalData::ACHIEVEMENT_LOCAL, "{\"achievements\":[");
    EXPECT_FALSE(GlobalData::LoadLocalAchievement());
    EXPECT_EQ(FilesStartingWith("achievement_local.json.unreadable-").size(), 1u);
}

// A data folder that cannot be written once made start-up throw out of the menu's chain and hang on
// the spinner: the list now works from memory and the user is told once.
TEST_F(Achievements, AnUnwritableDataFolderStartsFromTheTableAndTellsOnce) {
    Write("not_a_folder", "x");
    Application::persistentDataPath = PathOf("not_a_folder");
    LocalSaveNotice::Reset();
    EXPECT_NO_THROW(AchievementTable::LoadAtStartUp("http://127.0.0.1/achie", 3));
    ASSERT_TRUE(GlobalData::achievementDataList && GlobalData::achievementDataList->achievements);
    EXPECT_FALSE(GlobalData::achievementDataList->achievements->empty());
    EXPECT_NO_THROW(GlobalData::InitDailyColorData());
    EXPECT_EQ(LocalSaveNotice::TakePending(), LocalSaveNotice::MESSAGE_CANNOT_WRITE);
    EXPECT_EQ(LocalSaveNotice::TakePending(), "");
    LocalSaveNotice::Reset();
}

TEST(AchievementBindingTest, WhatThePanelItemShows) {
    AchievementItem item;
    item.ItemID = 108;
    item.Title = "Relax and color";
    item.BackgroundColor = "#000000";
    item.UnfinishedThumbUrl = "u";
    item.FinishedThumbUrl = "f";
    item.AchievementLevels = {Level(30000, "Color 30,000 areas", 1), Level(200000, "Color 200,000 areas", 2)};
    item.Progress = 1250;

    auto b = AchievementBinding::Compute(item);
    EXPECT_EQ(b.levelIndex, 0);
    EXPECT_EQ(b.progressText, "1,250 / 30,000");
    EXPECT_EQ(b.sliderMaxValue, 30000);
    EXPECT_EQ(b.sliderValue, 1250);
    EXPECT_TRUE(b.sliderVisible);
    EXPECT_FALSE(b.claimVisible);
    EXPECT_EQ(b.subTitle, "Color 30,000 areas");
    EXPECT_EQ(b.imageFile, "Achie_Unfinished_108.png");
    EXPECT_EQ(b.thumbUrl, "u");
    ASSERT_TRUE(b.backgroundColor);
    EXPECT_EQ(*b.backgroundColor, Color::black());

    item.Progress = 31000;
    item.CheckLevels();
    b = AchievementBinding::Compute(item);
    EXPECT_EQ(b.levelIndex, 0); // reached, waiting for its claim
    EXPECT_EQ(b.progressText, "30,000 / 30,000");
    EXPECT_FALSE(b.sliderVisible);
    EXPECT_TRUE(b.claimVisible);
    EXPECT_EQ(b.imageFile, "Achie_Finished_108.png");
    EXPECT_EQ(b.thumbUrl, "f");

    item.AchievementLevels[0].Claim = true;
    b = AchievementBinding::Compute(item);
    EXPECT_EQ(b.levelIndex, 1);
    EXPECT_EQ(b.progressText, "31,000 / 200,000");

    item.AchievementLevels[1].Finished = item.AchievementLevels[1].Claim = true;
    item.BackgroundColor = "not a color";
    b = AchievementBinding::Compute(item);
    EXPECT_EQ(b.levelIndex, 0);
    EXPECT_EQ(b.progressText, "Finished");
    EXPECT_TRUE(b.sliderVisible);
    EXPECT_FALSE(b.claimVisible);
    EXPECT_FALSE(b.backgroundColor);

    EXPECT_EQ(AchievementBinding::Compute(AchievementItem{}).levelIndex, -1);
    struct Case {
        long long value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1250, "-1,250"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AchievementBinding::FormatN0(c.value), c.text);
    }
}

// The panel and the month and year goals agree on the level an achievement is at. Around each
// threshold, with the levels below claimed or not: a claimed level hands over to the next
// unreached one, and only a fully claimed achievement falls back to its first level.
TEST(AchievementCurrentLevel, AroundEachThresholdWithClaims) {
    struct Case {
        int progress, claimed, index;
        const char* text;
    } cases[] = {
        {0, 0, 0, "0 / 5"},     {4, 0, 0, "4 / 5"},     {5, 0, 0, "5 / 5"},     {6, 0, 0, "5 / 5"},
        {5, 1, 1, "5 / 15"},    {6, 1, 1, "6 / 15"},    {14, 1, 1, "14 / 15"},  {15, 1, 1, "15 / 15"},
        {16, 1, 1, "15 / 15"},  {16, 2, 2, "16 / 45"},  {44, 2, 2, "44 / 45"},  {45, 2, 2, "45 / 45"},
        {46, 2, 2, "45 / 45"},  {45, 3, 0, "Finished"}, {46, 3, 0, "Finished"}, {200, 0, 0, "5 / 5"},
        {200, 1, 1, "15 / 15"},
    };
    for (const auto& c : cases) {
        AchievementItem item;
        item.AchievementLevels = {Level(5, "a", 1), Level(15, "b", 2), Level(45, "c", 3)};
        item.Progress = c.progress;
        item.CheckLevels();
        for (int i = 0; i < c.claimed; ++i) {
            item.AchievementLevels[static_cast<size_t>(i)].Claim = true;
        }
        auto b = AchievementBinding::Compute(item);
        EXPECT_EQ(b.levelIndex, c.index) << c.progress << " claimed " << c.claimed;
        EXPECT_EQ(b.progressText, c.text) << c.progress << " claimed " << c.claimed;
    }
}

// A month or year goal with several levels shows the days of the level its panel item shows: once
// the February level is claimed, March's days count; an unclaimed reached level keeps its count.
TEST_F(Achievements, MonthAndYearGoalsFollowTheShownLevel) {
    auto month = std::make_shared<AchievementItem>();
    month->ItemID = 900;
    month->Kind = AchievementItem::ACHIE_KIND_FINISHED_MONTH_DAILY;
    month->AchievementLevels = {Level(2, "February", 202002), Level(3, "March", 202003)};
    auto year = std::make_shared<AchievementItem>();
    year->ItemID = 901;
    year->Kind = AchievementItem::ACHIE_KIND_FINISHED_YEAR_DAILY;
    year->AchievementLevels = {Level(4, "2020", 2020), Level(1, "2021", 2021)};
    GlobalData::achievementDataList->achievements->push_back(month);
    GlobalData::achievementDataList->achievements->push_back(year);
    auto claimReached = [](AchievementItem& item) {
        for (auto& level : item.AchievementLevels) {
            level.Claim = level.Finished;
        }
    };
    auto finished = [](const AchievementItem& item) {
        std::vector<bool> flags;
        for (const auto& level : item.AchievementLevels) {
            flags.push_back(level.Finished);
        }
        return flags;
    };

    struct Step {
        int y, m, d;
        bool claimFirst;
        int monthProgress;
        std::vector<bool> monthFinished;
        int yearProgress;
        std::vector<bool> yearFinished;
    } steps[] = {
        {2020, 2, 1, false, 1, {false, false}, 1, {false, false}},
        {2020, 2, 2, false, 2, {true, false}, 2, {false, false}}, // February's threshold
        {2020, 2, 3, false, 2, {true, false}, 3, {false, false}}, // reached, not claimed: stays
        {2020, 3, 1, true, 1, {true, false}, 4, {true, false}},   // claimed: March counts; 2020's threshold
        {2020, 3, 2, false, 2, {true, false}, 4, {true, false}},  // 2020 reached, not claimed: stays
        {2020, 3, 3, false, 3, {true, true}, 4, {true, false}},   // March's threshold
        {2021, 1, 5, true, 3, {true, true}, 1, {true, true}},     // no 2021 month level; 2021 counts
    };
    int id = 5000;
    for (const auto& s : steps) {
        if (s.claimFirst) {
            claimReached(*month);
            claimReached(*year);
        }
        GlobalData::ProcessItem(*Daily(id++, s.y, s.m, s.d), {.daily = true, .finished = true});
        EXPECT_EQ(month->Progress, s.monthProgress) << s.y << "-" << s.m << "-" << s.d;
        EXPECT_EQ(finished(*month), s.monthFinished) << s.y << "-" << s.m << "-" << s.d;
        EXPECT_EQ(year->Progress, s.yearProgress) << s.y << "-" << s.m << "-" << s.d;
        EXPECT_EQ(finished(*year), s.yearFinished) << s.y << "-" << s.m << "-" << s.d;
    }
}
