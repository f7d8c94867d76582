#include <gtest/gtest.h>

#include "menu/ListLayout.h"

namespace {

std::vector<std::shared_ptr<GameData>> Records(std::initializer_list<int> kinds) {
    std::vector<std::shared_ptr<GameData>> records;
    int id = 1;
    for (int kind : kinds) {
        auto g = std::make_shared<GameData>();
        g->itemID = id++;
        g->itemKind = kind;
        records.push_back(g);
    }
    return records;
}

// Round numbers so each expected corner can be read off by hand.
ListLayoutSettings Settings() {
    ListLayoutSettings s;
    s.FIXED_SCREEN_WIDTH = 1080;
    s.columns = 2;
    s.paddingTop = 100;
    s.paddingBottom = 40;
    s.verticalSpacing = 20;
    s.horizontalSpacing = 30;
    s.mediumItemSize = 500;
    s.largeItemSize = 1000;
    s.monthItemHeight = 120;
    return s;
}

constexpr int M = GameData::ITEM_KIND_FREE_MEDIUM;
constexpr int L = GameData::ITEM_KIND_FREE_LARGE;

TEST(ListLayoutTest, AFullRowBetweenMediumsStartsANewRowAtTheLeftMargin) {
    std::vector<ItemPosition> p;
    int height = ListLayout::Compute(Records({M, L, M}), Settings(), p);
    ASSERT_EQ(p.size(), 3u);
    // margin = (1080 - 2 * 500 - 30) / 2 = 25
    EXPECT_EQ(p[0].minOffset, Vector2(25, -600));
    EXPECT_EQ(p[0].maxOffset, Vector2(525, -100));
    EXPECT_EQ(p[1].minOffset, Vector2(25, -1620));
    EXPECT_EQ(p[1].maxOffset, Vector2(1025, -620));
    EXPECT_EQ(p[2].minOffset, Vector2(25, -2140)); // left margin again, not the second column
    EXPECT_EQ(p[2].maxOffset, Vector2(525, -1640));
    EXPECT_EQ(height, 100 + 40 + 500 + 1000 + 500 + 2 * 20);
    EXPECT_EQ(p[1].kind, CellKind::Large);
}

TEST(ListLayoutTest, MediumsShareRowsAndAPackIsMediumHighButFullWidth) {
    std::vector<ItemPosition> p;
    ListLayout::Compute(Records({M, M, M, GameData::ITEM_KIND_PACK}), Settings(), p);
    EXPECT_EQ(p[1].minOffset, Vector2(555, -600)); // 25 + 530, same row as the first
    EXPECT_EQ(p[1].top(), p[0].top());
    EXPECT_EQ(p[2].top(), -620);
    EXPECT_EQ(p[3].top(), -1140);
    EXPECT_EQ(p[3].bottom(), -1640); // mediumItemSize high
    EXPECT_EQ(p[3].maxOffset.x, 1025);
    EXPECT_EQ(p[3].kind, CellKind::Pack);
}

TEST(ListLayoutTest, OneRecordIsPaddingsPlusItsHeightWhateverItsKind) {
    struct Case {
        int kind;
        int height;
        CellKind cell;
    } cases[] = {
        {M, 500, CellKind::Medium},
        {GameData::ITEM_KIND_NEW_ART_MEDIUM, 500, CellKind::Medium},
        {L, 1000, CellKind::Large},
        {GameData::ITEM_KIND_NEW_ART_LARGE, 1000, CellKind::Large},
        {1004, 1000, CellKind::Large}, // an older kind that opens as a free large picture
        {GameData::ITEM_KIND_MONTH, 120, CellKind::Month},
        {GameData::ITEM_KIND_PACK, 500, CellKind::Pack},
        {4242, 500, CellKind::Medium}, // unknown kinds lay out as medium pictures
    };
    for (const Case& c : cases) {
        std::vector<ItemPosition> p;
        EXPECT_EQ(ListLayout::Compute(Records({c.kind}), Settings(), p), 140 + c.height) << c.kind;
        EXPECT_EQ(p[0].kind, c.cell) << c.kind;
    }
    std::vector<ItemPosition> none;
    EXPECT_EQ(ListLayout::Compute({}, Settings(), none), 140);
}

TEST(ListLayoutTest, MarginTruncatesTowardZero) {
    ListLayoutSettings s = Settings();
    s.FIXED_SCREEN_WIDTH = 1535; // (1535 - 3 * 500 - 2 * 30) / 2 = -12.5
    s.columns = 3;
    std::vector<ItemPosition> p;
    ListLayout::Compute(Records({M, M, M}), s, p);
    EXPECT_EQ(p[0].minOffset.x, -12);
    EXPECT_EQ(p[2].minOffset.x, -12 + 2 * 530);
}

// The window search against a plain scan over every item, at many window positions.
TEST(ListLayoutTest, ItemsInWindowAgreesWithAScan) {
    std::vector<std::shared_ptr<GameData>> records;
    const int kinds[] = {M, M, M, L, GameData::ITEM_KIND_MONTH, M, GameData::ITEM_KIND_PACK, M, M};
    for (int i = 0; i < 300; ++i) {
        auto g = std::make_shared<GameData>();
        g->itemID = i;
        g->itemKind = kinds[(i * 7) % 9];
        records.push_back(g);
    }
    std::vector<ItemPosition> p;
    int height = ListLayout::Compute(records, Settings(), p);
    for (float top = 300; top > -height - 300; top -= 97) {
        float bottom = top - 2100;
        ListLayout::Range r = ListLayout::ItemsInWindow(p, top, bottom);
        for (int i = 0; i < static_cast<int>(p.size()); ++i) {
            bool inside = p[i].bottom() <= top && p[i].top() >= bottom;
            ASSERT_EQ(r.Contains(i), inside) << "item " << i << " window top " << top;
        }
    }
}

} // namespace
