#include "coloring/WallSet.h"

#include <array>
#include <random>

#include <gtest/gtest.h>

#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"

namespace {

Walls Rows(std::initializer_list<int> rows) {
    Walls walls;
    for (int row : rows) {
        walls.walls.push_back(Wall{row, {}});
    }
    return walls;
}

// (has entry, wall) for a handful of rows, enough to tell the built sets apart.
std::vector<int> PresentRows(const WallSet& set) {
    std::vector<int> rows;
    for (int row = 0; row < set.Size(); ++row) {
        if (set.HasRow(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int r = from; r <= to; ++r) {
        out.push_back(r);
    }
    return out;
}

TEST(WallSet, CompletesMissingTopAndBottomRowsOnlyInTheCompletingForm) {
    Walls walls;
    for (int row = 1500; row >= 1000; --row) {
        walls.walls.push_back(Wall{row, {row % 7, 2047, 5, 5}});
    }
    auto full = WallSet::Build(walls, WallRows::AddMissing);
    ASSERT_TRUE(full.ok()) << full.error();
    EXPECT_EQ(full->RowCount(), 2048);
    EXPECT_TRUE(full->IsOpen(2047, 5));
    EXPECT_TRUE(full->IsOpen(0, 2047));
    EXPECT_TRUE(full->IsWall(1200, 1200 % 7));
    EXPECT_TRUE(full->IsWall(1200, 2047));
    EXPECT_TRUE(full->IsWall(1200, 5));
    EXPECT_TRUE(full->IsOpen(1200, 6));

    auto stored = WallSet::Build(walls, WallRows::AsStored);
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(PresentRows(stored.value()), Range(1000, 1500));

    // Nothing is added in front of row 2047 or behind row 0; gaps in the middle stay gaps.
    auto ends = WallSet::Build(Rows({2047, 10, 0}), WallRows::AddMissing);
    ASSERT_TRUE(ends.ok());
    EXPECT_EQ(PresentRows(ends.value()), (std::vector<int>{0, 10, 2047}));
    // An empty list gives an empty set rather than failing.
    auto empty = WallSet::Build(Walls{}, WallRows::AddMissing);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->RowCount(), 0);
}

TEST(WallSet, RowTwiceIsAnErrorIncludingRowsTheCompletionAdds) {
    struct Case {
        std::vector<int> rows;
        WallRows mode;
        bool ok;
    };
    std::vector<Case> cases = {
        {{5, 4, 5}, WallRows::AsStored, false},
        {{100, 2047}, WallRows::AsStored, true},
        // Row 2047 is also added above the first element, 100.
        {{100, 2047}, WallRows::AddMissing, false},
        {{5000, 5000}, WallRows::AsStored, false}, // outside the picture, still one per row
        {{5000, -3}, WallRows::AddMissing, true},
        // Completing below a far-off last row reaches row 10 again.
        {{10, 2000000000}, WallRows::AddMissing, false},
        {{2000000000, 10}, WallRows::AddMissing, true},
        {{2000000000, 7, 2000000000}, WallRows::AsStored, false},
    };
    for (const Case& c : cases) {
        Walls walls;
        for (int row : c.rows) {
            walls.walls.push_back(Wall{row, {}});
        }
        auto set = WallSet::Build(walls, c.mode);
        EXPECT_EQ(set.ok(), c.ok) << c.rows.front() << "," << c.rows.back();
        if (!set.ok()) {
            EXPECT_NE(set.error().find("occurs twice"), std::string::npos) << set.error();
        }
    }
}

TEST(WallSet, WallsOutsideThePictureAreDroppedButTheirRowsKept) {
    Walls walls;
    walls.walls.push_back(Wall{3, {-1, 4, 9, 100}});
    walls.walls.push_back(Wall{-2, {1}});
    auto set = WallSet::Build(walls, WallRows::AsStored, 8);
    ASSERT_TRUE(set.ok());
    EXPECT_EQ(set->RowCount(), 1);
    EXPECT_TRUE(set->IsWall(3, 4));
    EXPECT_TRUE(set->IsOpen(3, 7));
    EXPECT_FALSE(set->IsOpen(3, 8));
}

TEST(WallSet, FastParserAgreesWithTheJsonRecordPath) {
    std::vector<std::string> docs = {
        R"({"walls":[{"row":2046,"columns":[10,11,12]},{"row":2045,"columns":[]},{"row":3,"columns":[0,2047]}]})",
        " { \"walls\" : [ { \"columns\" : [ 7 , 8 ] , \"row\" : 9 } ] } \n",
        R"({"walls":[{"row":9,"columns":null},{"row":8}]})",
        R"({"walls":[{"row":9.0,"columns":[1e0]}]})", // general path
        R"({"walls":null})",
        R"({"other":1,"walls":[{"row":1,"columns":[-4,3]}]})",
        R"({})",
        R"({"walls":[{"row":7,"columns":[0,5,10,99,100,999,1000,2047,12345678,123456789,-7,-0]},{"row":6,"columns":[3]}]})",
        R"({"walls":[{"row":5,"columns":[1234567890]}]})", // beyond nine digits: general path
        R"({"walls":[{"row":5,"columns":[007]}]})",        // not JSON either way
        R"({"walls":[{"row":1,"row":2,"columns":[4]}]})",
    };
    for (const std::string& doc : docs) {
        auto fast = WallSet::ParseWallMap(doc, WallRows::AddMissing);
        auto record = Walls::FromJson(doc);
        ASSERT_EQ(fast.ok(), record.ok()) << doc;
        if (!fast.ok()) {
            continue;
        }
        auto slow = WallSet::Build(record.value(), WallRows::AddMissing);
        ASSERT_TRUE(slow.ok());
        ASSERT_EQ(fast->RowCount(), slow->RowCount()) << doc;
        for (int row = 0; row < 2048; ++row) {
            ASSERT_TRUE(std::equal(fast->OpenBits(row), fast->OpenBits(row) + fast->WordsPerRow(),
                                   slow->OpenBits(row)))
                << doc << " row " << row;
        }
    }
}

TEST(WallSet, ParsedWallMapMatchesTheBuiltOneOnRandomMaps) {
    std::mt19937 rng(77);
    for (int round = 0; round < 20; ++round) {
        Walls walls;
        int rows = 1 + static_cast<int>(rng() % 40);
        int row = 1900 + static_cast<int>(rng() % 100);
        for (int i = 0; i < rows; ++i, row -= 1 + static_cast<int>(rng() % 3)) {
            Wall wall{row, {}};
            int n = static_cast<int>(rng() % 60);
            for (int k = 0; k < n; ++k) {
                // Mostly inside the picture, with every digit count.
                int magnitude = std::array<int, 5>{10, 100, 2048, 100000, 999999999}[rng() % 5];
                wall.columns.push_back(static_cast<int>(rng() % magnitude) - (rng() % 9 == 0 ? 50 : 0));
            }
            walls.walls.push_back(wall);
        }
        std::string json = walls.ToJson();
        auto fast = WallSet::ParseWallMap(json, WallRows::AddMissing);
        auto slow = WallSet::Build(walls, WallRows::AddMissing);
        ASSERT_TRUE(fast.ok() && slow.ok());
        for (int r = 0; r < 2048; ++r) {
            ASSERT_EQ(fast->HasRow(r), slow->HasRow(r));
            ASSERT_TRUE(
                std::equal(fast->OpenBits(r), fast->OpenBits(r) + fast->WordsPerRow(), slow->OpenBits(r)))
                << "row " << r << " in " << json.substr(0, 200);
        }
    }
}

TEST(WallSet, BadWallMapsGiveErrors) {
    for (const char* doc : {R"({"walls":[{"row":1},{"row":1}]})", R"({"walls":[{"row":1})", "[1,2]",
                            R"({"walls":[{"row":"1"}]})", R"({"walls":[]} x)"}) {
        auto set = WallSet::ParseWallMap(doc, WallRows::AddMissing);
        EXPECT_FALSE(set.ok()) << doc;
    }
    std::string garbage = "this is not gzip at all, not even close";
    EXPECT_FALSE(WallSet::LoadWallMapBuffer(reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size(),
                                            WallRows::AddMissing)
                     .ok());
    EXPECT_FALSE(WallSet::LoadWallMap("/nonexistent/getgoogle_1", WallRows::AddMissing).ok());
}

TEST(WallSet, LoadsAGzipWallMapAndRejectsADamagedOne) {
    std::string json = R"({"walls":[{"row":1500,"columns":[1,2,3]},{"row":1000,"columns":[]}]})";
    auto gz = Util::CompressBuffer(reinterpret_cast<const uint8_t*>(json.data()), json.size());
    auto set = WallSet::LoadWallMapBuffer(gz.data(), gz.size(), WallRows::AsStored);
    ASSERT_TRUE(set.ok()) << set.error();
    EXPECT_EQ(set->RowCount(), 2);
    EXPECT_TRUE(set->IsWall(1500, 2));

    auto damaged = gz;
    damaged[damaged.size() / 2] ^= 0x5a;
    damaged[damaged.size() / 2 + 1] ^= 0xa5;
    EXPECT_FALSE(WallSet::LoadWallMapBuffer(damaged.data(), damaged.size(), WallRows::AsStored).ok());
    auto truncated = std::vector<uint8_t>(gz.begin(), gz.end() - 6);
    EXPECT_FALSE(WallSet::LoadWallMapBuffer(truncated.data(), truncated.size(), WallRows::AsStored).ok());
}

// A small gzip file of nothing but brackets once took gigabytes in the general path.
TEST(WallSet, NestedWallMapsAreRefusedAsTooDeep) {
    const std::string deep = std::string(1 << 20, '[') + std::string(1 << 20, ']');
    std::string deepObjects;
    for (int i = 0; i < 100; ++i) {
        deepObjects += R"({"a":)";
    }
    deepObjects += "0" + std::string(100, '}');
    const std::string docs[] = {
        deep,                                              // the fast reader gives up at the first byte
        R"({"walls":)" + deep + "}",                       // ... at the list
        R"({"walls":[{"row":1,"columns":)" + deep + "}]}", // ... inside a row it takes
        R"({"walls":[{"row":1,"more":)" + deepObjects + "}]}",
    };
    for (const std::string& doc : docs) {
        auto gz = Util::CompressBuffer(reinterpret_cast<const uint8_t*>(doc.data()), doc.size());
        for (const auto& set : {WallSet::ParseWallMap(doc, WallRows::AddMissing),
                                WallSet::LoadWallMapBuffer(gz.data(), gz.size(), WallRows::AddMissing)}) {
            ASSERT_FALSE(set.ok()) << doc.substr(0, 40);
            EXPECT_NE(set.error().find("nests too deep"), std::string::npos) << set.error();
        }
    }
}

// A 243 KB wall map of ",0" and one repeated row once unpacked to 238 MiB and then built a document
// of gigabytes. Unpacking stops at what a picture of the size can need, and a text the single-pass
// reader refuses is not handed to the document builder when it is large.
TEST(WallSet, OversizedWallMapsAreRefusedWithoutBuildingADocument) {
    auto padded = [](size_t zeros) {
        std::string doc = R"({"walls":[{"row":5,"columns":[0)";
        doc.reserve(doc.size() + zeros * 2 + 64);
        for (size_t i = 0; i < zeros; ++i) {
            doc += ",0";
        }
        return doc + R"(]},{"row":5,"columns":[]}]})";
    };
    const std::string huge = padded(WallSet::MaxWallMapText(WallSet::DEFAULT_IMAGE_SIZE) / 2 + 1000);
    auto gz = Util::CompressBuffer(reinterpret_cast<const uint8_t*>(huge.data()), huge.size());
    auto unpacked = WallSet::LoadWallMapBuffer(gz.data(), gz.size(), WallRows::AddMissing);
    ASSERT_FALSE(unpacked.ok());
    EXPECT_NE(unpacked.error().find("exceeds"), std::string::npos) << unpacked.error();

    // Under the unpacking bound, over the document bound: refused at once, for what it is.
    const std::string large = padded(WallSet::MAX_GENERAL_PATH_TEXT / 2 + 1000);
    auto refused = WallSet::ParseWallMap(large, WallRows::AddMissing);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("only small maps"), std::string::npos) << refused.error();

    // A large map in the usual form still loads.
    std::string ok = padded(WallSet::MAX_GENERAL_PATH_TEXT / 2 + 1000);
    ok.replace(ok.rfind(R"({"row":5)"), 8, R"({"row":6)");
    auto loaded = WallSet::ParseWallMap(ok, WallRows::AsStored);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_TRUE(loaded->IsWall(5, 0));
}

} // namespace
