// The pack screen's rules that need no server: the two-column layout, the header's height, and
// how the top bar slides with the scroll.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "catalog/GameData.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "menu/PackController.h"

namespace {

std::shared_ptr<GameData> Record(int id, int kind) {
    auto g = std::make_shared<GameData>();
    g->itemID = id;
    g->itemKind = kind;
    return g;
}

PackController::LayoutSettings Settings(int paddingTop) {
    PackController::LayoutSettings s;
    s.paddingTop = paddingTop;
    s.paddingBottom = 60;
    s.verticalSpacing = 30;
    s.mediumItemSize = 500;
    s.largeItemSize = 1030;
    return s;
}

} // namespace

TEST(PackLayout, ThreeMediumPicturesThenALargeOne) {
    std::vector<std::shared_ptr<GameData>> records{Record(1, GameData::ITEM_KIND_FREE_MEDIUM),
                                                   Record(2, GameData::ITEM_KIND_NEW_ART_MEDIUM),
                                                   Record(3, 1003), // an older kind that opens as 1001
                                                   Record(4, GameData::ITEM_KIND_FREE_LARGE)};
    std::vector<ItemPosition> p;
    const int height = PackController::ComputeLayout(records, Settings(100), p);
    ASSERT_EQ(p.size(), 4u);
    const float margin = (1080 - 1030) / 2; // 25
    // A row of two: the left one at the margin, the right one flush with the large row's right edge.
    EXPECT_EQ(p[0].minOffset.x, margin);
    EXPECT_EQ(p[0].maxOffset.x, margin + 500);
    EXPECT_EQ(p[0].top(), -100);
    EXPECT_EQ(p[0].bottom(), -600);
    EXPECT_EQ(p[1].maxOffset.x, margin + 1030);
    EXPECT_EQ(p[1].minOffset.x, margin + 1030 - 500);
    EXPECT_EQ(p[1].top(), p[0].top());
    // A row with one cell at the margin.
    EXPECT_EQ(p[2].minOffset.x, margin);
    EXPECT_EQ(p[2].top(), -630);
    // The full-width row closes the open pair.
    EXPECT_EQ(p[3].minOffset.x, margin);
    EXPECT_EQ(p[3].maxOffset.x, margin + 1030);
    EXPECT_EQ(p[3].top(), -1160);
    EXPECT_EQ(p[3].bottom(), -2190);
    EXPECT_EQ(height, 100 + 60 + (500 + 30) * 2 + 1030 + 30 - 30);
}

TEST(PackLayout, ADescriptionThreeHundredHighGivesAHeaderOf1002) {
    // The header is the description's height + 638 + 64; the first row starts verticalSpacing below.
    const int header =
        300 + PackController::HEADER_ABOVE_DESCRIPTION + PackController::HEADER_BELOW_DESCRIPTION;
    EXPECT_EQ(header, 1002);
    std::vector<ItemPosition> p;
    PackController::ComputeLayout({Record(1, GameData::ITEM_KIND_FREE_MEDIUM)}, Settings(header + 30), p);
    EXPECT_EQ(p[0].top(), -(1002 + 30));
}

TEST(PackLayout, AnEmptyListIsItsPaddings) {
    std::vector<ItemPosition> p;
    EXPECT_EQ(PackController::ComputeLayout({}, Settings(500), p), 500 + 60 - 30);
    EXPECT_TRUE(p.empty());
}

TEST(PackTopBar, SlidesInBelow128StopsAt166AndSlidesOutOnlyFrom294) {
    Engine engine;
    GameObject* screen = engine.CreateRoot("PackScreen");
    screen->AddComponent<RectTransform>();
    GameObject* bar = screen->CreateChild("pnlTopControl");
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->SetLocalPosition({0, 1000, 0});
    auto* pack = screen->AddComponent<PackController>();
    pack->pnlTopControl = barRect;
    engine.RunFrame();
    ASSERT_EQ(PackController::uniqueInstance, pack);
    EXPECT_EQ(pack->startTopPanelLocalPositionY, 1000);

    struct Step {
        float delta, y, moved;
    };
    const std::vector<Step> steps{
        {50, 100, 0},    // still below 128 on the way down
        {50, 150, 50},   // from 128 it slides in
        {100, 250, 150}, //
        {100, 350, 166}, // and stops after 166
        {10, 360, 166},  //
        {-40, 320, 166}, // on the way back only from 294 down
        {-40, 280, 126}, //
        {-200, 80, 0},   // and no further than out
    };
    for (const Step& step : steps) {
        pack->SlideTopPanel(step.delta, step.y);
        EXPECT_FLOAT_EQ(pack->moveDistance, step.moved) << "delta " << step.delta << " at y " << step.y;
        EXPECT_FLOAT_EQ(barRect->localPosition().y, 1000 - step.moved);
    }
    screen->SetActive(false);
}
