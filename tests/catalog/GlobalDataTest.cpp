#include <gtest/gtest.h>

#include "CatalogFixture.h"
#include "catalog/GlobalGameState.h"
#include "catalog/LocalJsonFile.h"
#include "engine/storage/Gzip.h"

using GlobalDataFiles = CatalogFixture;

TEST_F(GlobalDataFiles, FinishedSetIsWrittenOnceAndDeletedWhenEmptied) {
    EXPECT_FALSE(GlobalData::IsGameFinished(5)); // before InitGlobalData
    GlobalData::InitGlobalData();
    auto five = Picture(5);
    GlobalData::CacheNewGame(*five);
    EXPECT_EQ(Read(GlobalData::GAME_FINISHED), R"({"dataList":[5]})");
    File::Delete(PathOf(GlobalData::GAME_FINISHED));
    GlobalData::CacheNewGame(*five); // already there: no write
    EXPECT_FALSE(Exists(GlobalData::GAME_FINISHED));
    EXPECT_TRUE(GlobalData::IsGameFinished(5));

    GlobalData::CacheNewGame(*Picture(8));
    GlobalData::RemoveFromFinished(*Picture(99)); // absent: nothing happens
    GlobalData::RemoveFromFinished(*five);
    EXPECT_EQ(Read(GlobalData::GAME_FINISHED), R"({"dataList":[8]})");
    GlobalData::RemoveFromFinished(*Picture(8));
    EXPECT_FALSE(Exists(GlobalData::GAME_FINISHED));

    GlobalData::ClearStores();
    GlobalData::InitGlobalData();
    ASSERT_TRUE(GlobalData::gameFinishedDataList);
    EXPECT_TRUE(GlobalData::gameFinishedDataList->dataList.empty());
}

TEST_F(GlobalDataFiles, MyArtsMovesAPictureToTheFrontAndSharesTheRecord) {
    GlobalData::InitGlobalData();
    auto third = Picture(3);
    GlobalData::CacheNewMyArt(third);
    GlobalData::CacheNewMyArt(Picture(2));
    GlobalData::CacheNewMyArt(Picture(1));
    auto again = Picture(3);
    GlobalData::CacheNewMyArt(again);
    auto& list = GlobalData::myArtDataList->dataList;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], again); // the same object, not a copy
    EXPECT_EQ(list[1]->itemID, 1);
    EXPECT_EQ(list[2]->itemID, 2);
    again->isFinished = true;
    EXPECT_TRUE(GlobalData::myArtDataList->dataList[0]->isFinished);

    File::Delete(PathOf(GlobalData::MY_ART_FILE));
    GlobalData::RemoveFromMyArt(*Picture(42)); // not in My Arts: still rewritten
    EXPECT_TRUE(Exists(GlobalData::MY_ART_FILE));
    GlobalData::RemoveFromMyArt(*Picture(1));

    GlobalData::ClearStores();
    GlobalData::InitGlobalData();
    ASSERT_EQ(GlobalData::myArtDataList->dataList.size(), 2u);
    EXPECT_EQ(GlobalData::myArtDataList->dataList[0]->itemID, 3);
    EXPECT_TRUE(GlobalData::myArtDataList->dataList[0]->isFinished);
}

// A kill between the two list writes once hid a work from My Arts for good (45 of 387 kills).
TEST_F(GlobalDataFiles, StartUpPutsAWorkNamedByOneListBackInTheOther) {
    GlobalData::InitGlobalData();
    GlobalData::CacheNewMyArt(Picture(7)); // killed before the finished set was written
    GlobalData::CacheNewGame(*Picture(8)); // killed before My Arts was written (the old order)
    GlobalData::CacheNewGame(*Picture(9)); // no canvas: not a work, left as it is
    for (int id : {7, 8}) {
        Write(GameData::GetFinishedWork(id), "png");
    }
    GameDataList cached;
    cached.dataList = {Picture(4), Picture(8)};
    cached.dataList[1]->thumbUrl = "http://127.0.0.1/thumb_8";
    std::string json = OrderedJson(cached).dump();
    auto gz = Util::CompressBuffer(reinterpret_cast<const uint8_t*>(json.data()), json.size());
    File::WriteAllBytes(PathOf("data_3"), gz);
    Write("data_5", "not gzip");

    GlobalData::ClearStores();
    GlobalData::InitGlobalData();
    EXPECT_TRUE(GlobalData::IsGameFinished(7));
    auto& arts = GlobalData::myArtDataList->dataList;
    ASSERT_EQ(arts.size(), 2u);
    EXPECT_EQ(arts[0]->itemID, 7);
    EXPECT_EQ(arts[1]->itemID, 8);
    EXPECT_EQ(arts[1]->thumbUrl, "http://127.0.0.1/thumb_8");
    EXPECT_TRUE(arts[1]->isFinished);

    // The mended lists are on disk: the next start finds nothing to do and the same lists.
    const std::string finished = Read(GlobalData::GAME_FINISHED), myArts = Read(GlobalData::MY_ART_FILE);
    GlobalData::ClearStores();
    GlobalData::InitGlobalData();
    EXPECT_EQ(Read(GlobalData::GAME_FINISHED), finished);
    EXPECT_EQ(Read(GlobalData::MY_ART_FILE), myArts);

    // New works are written in the order the repair can mend.
    GlobalData::CacheNewWork(Picture(11));
    EXPECT_TRUE(GlobalData::IsGameFinished(11));
    EXPECT_EQ(GlobalData::myArtDataList->dataList[0]->itemID, 11);
}

TEST_F(GlobalDataFiles, ByteOrderMarksFollowTheFileTable) {
    GlobalData::InitGlobalData();
    GlobalData::CacheNewGame(*Picture(1));
    GlobalData::CacheNewMyArt(Picture(1));
    GlobalData::localBonusDataList->dataList.push_back(Picture(7));
    GlobalData::SaveLocalBonus();
    Category category;
    category.categoryID = 3;
    GlobalData::CacheNewCategory(category);
    GlobalData::achievementDataList->achievements.emplace();
    GlobalData::SaveLocalAchievement();

    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* file;
        bool withBom;
    } cases[] = {
        {GlobalData::GAME_FINISHED, false},     {GlobalData::MY_ART_FILE, true},
        {GlobalData::BONUS_FILE, true},         {GlobalData::DATA_CACHE, false},
        {GlobalData::DAILY_COLOR_LOCAL, false}, {GlobalData::ACHIEVEMENT_LOCAL, false},
    };
    for (const auto& c : cases) {
        std::string text = Read(c.file);
        EXPECT_EQ(text.rfind(bom, 0) == 0, c.withBom) << c.file;
        EXPECT_EQ(text[c.withBom ? 3 : 0], '{') << c.file;
    }
}

TEST_F(GlobalDataFiles, EveryReaderAcceptsFilesWithAndWithoutMark) {
    for (std::string mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        GlobalData::ClearStores();
        Write(GlobalData::GAME_FINISHED, mark + R"({"dataList":[101,205]})");
        Write(GlobalData::MY_ART_FILE, mark + R"({"dataList":[{"itemID":4}]})");
        Write(GlobalData::BONUS_FILE, mark + R"({"dataList":[{"itemID":6},{"itemID":9}]})");
        Write(GlobalData::DATA_CACHE,
              mark + R"({"dataCaches":[{"fileName":"data_3","dateTime":"2020/03/14 10:00:00"}]})");
        Write(GlobalData::DAILY_COLOR_LOCAL, mark + R"({"totalFinished":1,"finishedItems":[17]})");
        Write(GlobalData::ACHIEVEMENT_LOCAL, mark + R"({"achievements":[{"ItemID":101}]})");
        GlobalData::InitGlobalData();
        EXPECT_TRUE(GlobalData::IsGameFinished(205)) << mark.size();
        EXPECT_EQ(GlobalData::myArtDataList->dataList.size(), 1u);
        EXPECT_EQ(GlobalData::localBonusDataList->dataList.size(), 2u);
        EXPECT_EQ(GlobalData::cacheDataList->dataCaches.size(), 1u);
        EXPECT_EQ(GlobalData::dailyColorData->finishedItems, std::vector<int>{17});
        auto achievements = GlobalData::LoadLocalAchievement();
        ASSERT_TRUE(achievements);
        EXPECT_TRUE(achievements->SearchAchievement(101));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GlobalDataFiles, UnreadableStoreFileIsKeptAsideAndNotLost) {
    const std::string damaged = R"({"dataList":[{"itemID":4},)";
    Write(GlobalData::MY_ART_FILE, damaged);
    Write(GlobalData::GAME_FINISHED, R"({"dataList":["x"]})");
    Write(GlobalData::DAILY_COLOR_LOCAL, "garbage");
    GlobalData::InitGlobalData();
    EXPECT_TRUE(GlobalData::myArtDataList->dataList.empty());
    EXPECT_TRUE(GlobalData::gameFinishedDataList->dataList.empty());
    EXPECT_EQ(GlobalData::dailyColorData->startActiveDay, 20200315);
    EXPECT_EQ(errors.size(), 3u);

    auto aside = FilesStartingWith(std::string(GlobalData::MY_ART_FILE) + LocalJsonFile::UNREADABLE_SUFFIX);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0], "my_art.json.unreadable-20200315-180409");
    EXPECT_EQ(Read(aside[0]), damaged);
    EXPECT_EQ(FilesStartingWith("game_finished.unreadable-").size(), 1u);
    EXPECT_EQ(FilesStartingWith("daily_color_local.json.unreadable-").size(), 1u);

    // The next save writes a fresh file; a second damaged file at the same second gets its own name.
    GlobalData::CacheNewMyArt(Picture(1));
    EXPECT_EQ(Read(aside[0]), damaged);
    Write(GlobalData::MY_ART_FILE, "{");
    GlobalData::ClearStores();
    GlobalData::InitGlobalData();
    EXPECT_EQ(FilesStartingWith("my_art.json.unreadable-").size(), 2u);
    EXPECT_EQ(Read(aside[0]), damaged);
}

TEST_F(GlobalDataFiles, CacheTimesOfCategories) {
    GlobalData::InitGlobalData();
    Category never;
    never.categoryID = 9;
    EXPECT_EQ(GlobalData::GetCacheTime(never), Clock::LocalTime(2020, 3, 14, 0, 0, 0));

    Category three;
    three.categoryID = 3;
    GlobalData::CacheNewCategory(three);
    EXPECT_EQ(Read(GlobalData::DATA_CACHE),
              R"({"dataCaches":[{"fileName":"data_3","dateTime":"2020/03/15 18:04:09"}]})");
    EXPECT_EQ(GlobalData::GetCacheTime(three), Clock::Now());
    Clock::SetNow(Clock::LocalTime(2020, 3, 16, 7, 0, 1));
    GlobalData::CacheNewCategory(three);
    EXPECT_EQ(GlobalData::cacheDataList->dataCaches.size(), 1u);
    EXPECT_EQ(GlobalData::GetCacheTime(three), Clock::LocalTime(2020, 3, 16, 7, 0, 1));

    // A time that does not parse exactly counts as expired, and so does one the clock cannot hold.
    for (const char* text : {"2020/3/16 07:00:01", "2020-03-16 07:00:01", "2020/03/16 07:00:01 ",
                             "2020/02/30 07:00:01", "2020/03/16 24:00:00", "", "2999/01/01 00:00:00",
                             "1001/01/01 00:00:00"}) {
        GlobalData::cacheDataList->dataCaches[0].dateTime = text;
        EXPECT_EQ(GlobalData::GetCacheTime(three), Clock::LocalTime(2020, 3, 15, 0, 0, 0)) << text;
    }
}

TEST_F(GlobalDataFiles, FinishedArticlesOfACategory) {
    struct Step {
        int id, expected;
    } steps[] = {{5, 1}, {8, 2}, {5, 2}};
    for (const auto& s : steps) {
        EXPECT_EQ(GlobalData::ProcessFinishedArticleInCategory(2, *Picture(s.id)), s.expected) << s.id;
    }
    EXPECT_EQ(Util::ReadCompressFile(PathOf("finished_data_2")), "5,8");
    // 5 is not mistaken for a piece of 15.
    EXPECT_EQ(GlobalData::ProcessFinishedArticleInCategory(2, *Picture(15)), 3);
    Write("finished_data_4", "not gzip");
    EXPECT_THROW(GlobalData::ProcessFinishedArticleInCategory(4, *Picture(1)), IOException);
}

TEST(GlobalGameStateTest, ResetKeepsMyArtFilterAndNewGameFlag) {
    GlobalGameState::selectedCategoryIndex = 2;
    GlobalGameState::selectedMenuIndex = 1;
    GlobalGameState::selectedGameItemIndex = 7;
    GlobalGameState::selectedMyArtIndex = 0;
    GlobalGameState::firstTimeLoadData = false;
    GlobalGameState::requestReplay = true;
    GlobalGameState::newGameFinished = true;
    GlobalGameState::dateOpenGame = "20200315";
    GlobalGameState::pickedItem = std::make_shared<GameData>();
    GlobalGameState::Reset();
    EXPECT_EQ(GlobalGameState::selectedCategoryIndex, -1);
    EXPECT_EQ(GlobalGameState::selectedMenuIndex, -1);
    EXPECT_EQ(GlobalGameState::selectedGameItemIndex, -1);
    EXPECT_TRUE(GlobalGameState::firstTimeLoadData);
    EXPECT_FALSE(GlobalGameState::requestReplay);
    EXPECT_EQ(GlobalGameState::dateOpenGame, "");
    EXPECT_FALSE(GlobalGameState::pickedItem);
    EXPECT_EQ(GlobalGameState::selectedMyArtIndex, 0);
    EXPECT_TRUE(GlobalGameState::newGameFinished);
}
