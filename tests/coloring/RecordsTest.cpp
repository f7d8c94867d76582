#include <filesystem>

#include <gtest/gtest.h>

#include "coloring/ColorDataList.h"
#include "coloring/FinishedPieceDataList.h"
#include "coloring/PaintDataList.h"
#include "coloring/PaintPointDataList.h"
#include "coloring/Point.h"
#include "coloring/Walls.h"
#include "engine/storage/File.h"

namespace {

TEST(Records, WriteFieldsUnderTheirNamesInOrderAndReadThemBack) {
    Walls walls;
    walls.walls = {Wall{2047, {}}, Wall{2046, {10, 11, 12}}};
    EXPECT_EQ(walls.ToJson(), R"({"walls":[{"row":2047,"columns":[]},{"row":2046,"columns":[10,11,12]}]})");
    auto back = Walls::FromJson(walls.ToJson());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->walls[1].columns, (std::vector<int>{10, 11, 12}));

    FinishedPieceDataList pieces;
    pieces.dataList.push_back(FinishedPiece::CreatePiece(3, 100, 200));
    EXPECT_EQ(pieces.ToJson(), R"({"dataList":[{"index":3,"x":100,"y":200}]})");

    auto colors = ColorDataList::FromJson(
        R"({"colors":[{"r":1,"g":2,"b":3,"index":4,"regions":[{"index":7,"x":10,"y":20,"width":5,"height":3,"valid":true,"r":9,"g":8,"b":7}],"minR":1,"maxR":2,"minG":3,"maxG":4}]})");
    ASSERT_TRUE(colors.ok()) << colors.error();
    EXPECT_EQ(
        colors->ToJson(),
        R"({"colors":[{"r":1,"g":2,"b":3,"index":4,"regions":[{"index":7,"x":10,"y":20,"width":5,"height":3,"valid":true,"r":9,"g":8,"b":7}],"minR":1,"maxR":2,"minG":3,"maxG":4}]})");

    PaintDataList paint =
        nlohmann::ordered_json::parse(
            R"({"dataList":[{"ColorCode":"#ff0000","ColorIndex":2,"PaintRegions":[{"PaintPointFile":"a.txt","X":1,"Y":2,"Width":3,"Height":4,"r":5,"g":6,"b":7}]}]})")
            .get<PaintDataList>();
    EXPECT_EQ(paint.dataList[0].PaintRegions[0].PaintPointFile, "a.txt");
    EXPECT_EQ(
        nlohmann::ordered_json(paint).dump(),
        R"({"dataList":[{"ColorCode":"#ff0000","ColorIndex":2,"minR":0,"maxR":0,"minG":0,"maxG":0,"PaintRegions":[{"PaintPointFile":"a.txt","X":1,"Y":2,"Width":3,"Height":4,"r":5,"g":6,"b":7}]}]})");
}

TEST(Records, MissingKeysKeepDefaultsAndWrongShapesAreErrors) {
    auto walls = Walls::FromJson(R"({"walls":[{"columns":[4]},{"row":9}]})");
    ASSERT_TRUE(walls.ok());
    EXPECT_EQ(walls->walls[0].row, 0);
    EXPECT_TRUE(walls->walls[1].columns.empty());
    EXPECT_TRUE(Walls::FromJson("{}")->walls.empty());
    EXPECT_FALSE(Walls::FromJson(R"({"walls":[1,2]})").ok());
    EXPECT_FALSE(Walls::FromJson(R"({"walls":[{"row":"x"}]})").ok());
    EXPECT_FALSE(Walls::FromJson("{").ok());
}

TEST(Records, IntFieldsRefuseNumbersBeyondAnInt) {
    for (const char* text : {R"({"walls":[{"row":1e300}]})", R"({"walls":[{"row":4294967296}]})",
                             R"({"walls":[{"row":-2147483649}]})", R"({"walls":[{"columns":[3,1e10]}]})",
                             R"({"walls":[{"columns":[18446744073709551615]}]})"}) {
        EXPECT_FALSE(Walls::FromJson(text).ok()) << text;
    }
    EXPECT_FALSE(FinishedPieceDataList::FromJson(R"({"dataList":[{"index":-1e20}]})").ok());
    auto edge = Walls::FromJson(R"({"walls":[{"row":2147483647,"columns":[-2147483648,7.9]}]})");
    ASSERT_TRUE(edge.ok());
    EXPECT_EQ(edge->walls[0].row, 2147483647);
    EXPECT_EQ(edge->walls[0].columns, (std::vector<int>{-2147483648, 7}));
}

TEST(Records, DeepDocumentsAreRefusedByEveryRegionReader) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string inField = R"({"dataList":[{"index":)" + deep + "}]}";
    for (const auto& error :
         {Walls::FromJson(deep).error(), ColorDataList::FromJson(R"({"colors":)" + deep + "}").error(),
          FinishedPieceDataList::FromJson(inField).error(),
          FinishedPieceDataList::ParseFinishedPieceText({}, inField).error()}) {
        EXPECT_NE(error.find("nests too deep"), std::string::npos) << error.substr(0, 200);
    }
}

TEST(Records, RegionHelpers) {
    TextRegion region;
    region.x = 10;
    region.y = 20;
    region.width = 5;
    region.height = 3;
    region.r = 1;
    region.g = 2;
    region.b = 3;
    EXPECT_EQ(region.GetCenter(), (std::pair<float, float>{12.0f, 21.0f}));
    EXPECT_EQ(region.GetColor(), Color32(1, 2, 3, 255));
    ColorData color;
    color.r = 255;
    color.g = 51;
    EXPECT_EQ(color.GetColor(), Color(1.0f, 0.2f, 0.0f, 1.0f));
    EXPECT_EQ(Point(3, -4).ToString(), "(3, -4)");
}

class FinishedPieceFile : public ::testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() /
                ("getapple_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        ColorData first;
        for (int index : {3, 12}) {
            TextRegion r;
            r.index = index;
            r.x = index * 10;
            r.y = 100;
            r.width = 4;
            r.height = 6;
            first.regions.push_back(r);
        }
        ColorData second;
        TextRegion r7;
        r7.index = 7;
        r7.x = 1;
        r7.y = 2;
        r7.width = 2;
        r7.height = 2;
        second.regions.push_back(r7);
        colors = {first, second};
    }
    void TearDown() override { File::Delete(path); }

    Result<std::optional<FinishedPieceDataList>> Load(const std::string& text) {
        File::WriteAllText(path, text);
        return FinishedPieceDataList::LoadFinishedPieceDataList(colors, path);
    }

    std::string path;
    std::vector<ColorData> colors;
};

TEST_F(FinishedPieceFile, ReadsTheJsonForm) {
    auto list = Load(R"({"dataList":[{"index":3,"x":100,"y":200}]})");
    ASSERT_TRUE(list.ok());
    ASSERT_TRUE(list->has_value());
    EXPECT_EQ((*list)->dataList[0].y, 200);
}

TEST_F(FinishedPieceFile, ReadsTheCommaFormAtRegionCentersSkippingUnknownIndexes) {
    for (const char* text : {"3,7,12", " 3 , 7,\t12\n", "3,99,7,12"}) {
        auto list = Load(text);
        ASSERT_TRUE(list.ok()) << text;
        ASSERT_TRUE(list->has_value());
        const auto& pieces = (*list)->dataList;
        ASSERT_EQ(pieces.size(), 3u) << text;
        EXPECT_EQ(pieces[0].index, 3);
        EXPECT_EQ(pieces[1].index, 7);
        EXPECT_EQ(pieces[2].index, 12);
        // Center (122, 103) from the top becomes texture row 2047 - 103.
        EXPECT_EQ(pieces[2].x, 122);
        EXPECT_EQ(pieces[2].y, 2047 - 103);
    }
    // A single index is valid JSON too, yet it is the comma form.
    auto single = Load("7");
    ASSERT_TRUE(single.ok());
    EXPECT_EQ((*single)->dataList.size(), 1u);
}

TEST_F(FinishedPieceFile, EmptyFileGivesNoListAndBadTokensAreErrors) {
    auto empty = Load("");
    ASSERT_TRUE(empty.ok());
    EXPECT_FALSE(empty->has_value());
    EXPECT_FALSE(Load("3,x,7").ok());
    EXPECT_FALSE(Load("3,,7").ok());
    EXPECT_FALSE(FinishedPieceDataList::LoadFinishedPieceDataList(colors, path + ".missing").ok());
}

} // namespace
