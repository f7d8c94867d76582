#include <gtest/gtest.h>

#include <string>

#include "catalog/CategoryList.h"
#include "catalog/DataCacheDataList.h"
#include "catalog/GameDataList.h"
#include "catalog/GameFinishedDataList.h"
#include "catalog/PageItemDataList.h"

TEST(Records, SparsePictureKeepsConstructionDefaults) {
    auto list = JsonRecord::Parse<GameDataList>(R"({"dataList":[{"itemID":7,"unknownKey":[1,{"x":2}]}]})");
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_EQ(list->dataList.size(), 1u);
    const GameData& g = *list->dataList[0];
    EXPECT_EQ(g.itemID, 7);
    EXPECT_EQ(g.version, 1);
    EXPECT_EQ(g.year, -1);
    EXPECT_EQ(g.month, -1);
    EXPECT_EQ(g.day, -1);
    EXPECT_EQ(g.itemKind, 0);
    EXPECT_FALSE(g.isFinished);
    EXPECT_EQ(g.originUrl, "");
    EXPECT_FALSE(g.categoryids.has_value());
}

TEST(Records, NullsReadAsEmptyAndWriteBackInDeclarationOrder) {
    auto list = JsonRecord::Parse<GameDataList>(
        R"({"dataList":[{"categoryids":[4,9],"title":null,"itemID":3,"year":null}]})");
    ASSERT_TRUE(list.ok()) << list.error();
    const GameData& g = *list->dataList[0];
    EXPECT_EQ(g.title, "");
    EXPECT_EQ(g.year, -1);
    EXPECT_EQ(g.categoryids, (std::vector<int>{4, 9}));

    std::string text = JsonRecord::Write(*list);
    EXPECT_EQ(text,
              R"({"dataList":[{"itemID":3,"imageUrl":"","thumbUrl":"","mapUrl":"","pieceUrl":"",)"
              R"("saveImageUrl":"","itemKind":0,"year":-1,"month":-1,"day":-1,"title":"","hintFree":0,)"
              R"("parentID":0,"isFinished":false,"childUrl":"","originUrl":"","version":1,"subTitle":"",)"
              R"("description":"","categoryids":[4,9]}]})");
    auto again = JsonRecord::Parse<GameDataList>(text);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(JsonRecord::Write(again.value()), text);
}

TEST(Records, UntrustedDocumentsGiveErrorsNotCrashes) {
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string deepInList = R"({"dataList":)" + std::string(70, '[') + std::string(70, ']') + "}";
    const char* cases[] = {
        "",
        "not json",
        "{\"dataList\":[{\"itemID\":7}",
        "[1,2,3]",
        R"({"dataList":{"itemID":7}})",
        R"({"dataList":[{"itemID":"7"}]})",
        R"({"dataList":[{"itemID":7.5}]})",
        R"({"dataList":[{"itemID":99999999999}]})",
        R"({"dataList":[{"isFinished":1}]})",
        R"({"dataList":[{"title":5}]})",
        R"({"dataList":[{"categoryids":[1,"x"]}]})",
        R"({"dataList":[null]})",
        R"({"dataList":[7]})",
        "{\"dataList\":[{\"title\":\"\xff\xfe\"}]}",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(JsonRecord::Parse<GameDataList>(text).ok()) << text;
    }
    EXPECT_FALSE(JsonRecord::Parse<GameDataList>(deep).ok());
    EXPECT_FALSE(JsonRecord::Parse<GameDataList>(deepInList).ok());
    // Brackets inside strings do not count as nesting.
    std::string bracketsInText = R"({"dataList":[{"title":")" + std::string(200, '[') + R"("}]})";
    EXPECT_TRUE(JsonRecord::Parse<GameDataList>(bracketsInText).ok());
}

TEST(Records, ByteOrderMarkIsAccepted) {
    auto list = JsonRecord::Parse<GameFinishedDataList>("\xEF\xBB\xBF{\"dataList\":[101,205]}");
    ASSERT_TRUE(list.ok()) << list.error();
    EXPECT_EQ(list->dataList, (std::vector<int>{101, 205}));
}

TEST(Records, FileNamesOfPicturesAndCategories) {
    GameData g;
    g.itemID = 1205;
    EXPECT_EQ(g.GetThumbUrl(), "thumb_1205");
    EXPECT_EQ(g.GetImageUrl(), "image_1205");
    EXPECT_EQ(g.GetMapUrl(), "getgoogle_1205");
    EXPECT_EQ(g.GetPieceUrl(), "getmicrosoft_1205");
    EXPECT_EQ(g.GetFinishedPieceUrl(), "getapple_1205");
    EXPECT_EQ(g.GetFinishedWork(), "finished_1205");
    EXPECT_EQ(g.GetOriginImage(), "origin_1205");
    EXPECT_EQ(GameData::GetThumbUrl(-1), "thumb_-1");
    Category c;
    c.categoryID = 3;
    EXPECT_EQ(c.GetFileName(), "data_3");
    EXPECT_EQ(c.GetFinishedFileName(), "finished_data_3");
    EXPECT_EQ(Category::GetFinishedFileName(-2), "finished_data_-2");
}

TEST(Records, OlderKindsBecomeFreePictures) {
    auto list = JsonRecord::Parse<GameDataList>(
        R"({"dataList":[{"itemKind":1003},{"itemKind":1004},{"itemKind":1005},{"itemKind":1006},{"itemKind":42}]})");
    ASSERT_TRUE(list.ok());
    list->NormalizeItemKinds();
    std::vector<int> kinds;
    for (auto& g : list->dataList) {
        kinds.push_back(g->itemKind);
    }
    EXPECT_EQ(kinds, (std::vector<int>{1001, 1002, 1001, 1006, 42}));
}

TEST(Records, PageBecomesFreeMediumPicture) {
    auto pages = JsonRecord::Parse<PageItemDataList>(
        R"({"pages":[{"Title":"T","SubTitle":"S","ThumbUrl":"t","ItemID":12,"ItemKind":1002,"HintFree":3,)"
        R"("ImageUrl":"i","MapUrl":"m","PieceUrl":"p","Action":"Go","categoryids":[]},)"
        R"({"ItemID":13,"categoryids":[4,9]}]})");
    ASSERT_TRUE(pages.ok()) << pages.error();
    auto first = pages->pages[0]->CreateGameData();
    EXPECT_EQ(first->itemID, 12);
    EXPECT_EQ(first->thumbUrl, "t");
    EXPECT_EQ(first->imageUrl, "i");
    EXPECT_EQ(first->mapUrl, "m");
    EXPECT_EQ(first->pieceUrl, "p");
    EXPECT_EQ(first->hintFree, 3);
    EXPECT_EQ(first->itemKind, GameData::ITEM_KIND_FREE_MEDIUM);
    EXPECT_EQ(first->title, "");
    EXPECT_EQ(first->version, 1);
    EXPECT_EQ(first->day, -1);
    EXPECT_FALSE(first->categoryids.has_value());
    EXPECT_EQ(pages->pages[1]->CreateGameData()->categoryids, (std::vector<int>{4, 9}));
}

TEST(Records, CategoryAndCacheListsRoundTrip) {
    auto categories = JsonRecord::Parse<CategoryList>(
        R"({"dataList":[{"title":"Animals","categoryID":3,"requestUrl":"u","achievement":false,"bonus":true}]})");
    ASSERT_TRUE(categories.ok()) << categories.error();
    EXPECT_EQ(categories->dataList[0]->categoryID, 3);
    EXPECT_TRUE(categories->dataList[0]->bonus);
    EXPECT_EQ(
        JsonRecord::Write(categories.value()),
        R"({"dataList":[{"title":"Animals","categoryID":3,"requestUrl":"u","achievement":false,"bonus":true}]})");

    DataCacheDataList caches;
    caches.dataCaches.push_back({"data_3", "2020/03/15 18:04:09"});
    EXPECT_EQ(JsonRecord::Write(caches),
              R"({"dataCaches":[{"fileName":"data_3","dateTime":"2020/03/15 18:04:09"}]})");
}

// The documents' readers expect a list of category ids, so a record without one writes an empty list.
TEST(Records, NoCategoryIdsWriteAnEmptyListAndNullReadsAsNone) {
    for (const char* categories : {"", R"(,"categoryids":null)"}) {
        auto list =
            JsonRecord::Parse<GameDataList>(std::string(R"({"dataList":[{"itemID":3)") + categories + "}]}");
        ASSERT_TRUE(list.ok()) << list.error();
        EXPECT_FALSE(list->dataList[0]->categoryids.has_value());
        std::string text = JsonRecord::Write(list.value());
        EXPECT_NE(text.find(R"("categoryids":[]})"), std::string::npos) << text;
        auto again = JsonRecord::Parse<GameDataList>(text);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again->dataList[0]->categoryids, std::vector<int>{});
        EXPECT_EQ(JsonRecord::Write(again.value()), text);
    }
    PageItemDataList pages;
    pages.pages.push_back(std::make_shared<PageItem>());
    EXPECT_NE(JsonRecord::Write(pages).find(R"("categoryids":[]})"), std::string::npos);
}
