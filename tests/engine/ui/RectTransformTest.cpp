#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class RectTransformTest : public UiSceneTest {};

TEST_F(RectTransformTest, ScalerMapsReferenceWidthToWindow) {
    struct Case {
        int width, height;
        float match, expected;
    } cases[] = {
        {1080, 1920, 0, 1.0f}, {540, 960, 0, 0.5f},
        {2160, 1000, 0, 2.0f}, {1536, 2048, 0, 1536.0f / 1080},
        {1080, 3840, 1, 2.0f}, {540, 3840, 0.5f, 1.0f}, // halfway in log space: sqrt(0.5 * 2)
    };
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.width << "x" << c.height;
    }
    Screen::SetResolution(540, 960);
    scaler->matchWidthOrHeight = 0;
    canvas->RunLayout();
    auto* root = canvasObject->GetComponent<RectTransform>();
    ExpectRect(root->rect(), 0, 0, 1080, 1920);
    ExpectRect(root->GetScreenRect(), 0, 0, 540, 960);
}

TEST_F(RectTransformTest, ScreenRectFollowsAnchorsPivotAndScale) {
    Screen::SetResolution(540, 960);
    canvasObject->AddComponent<CanvasScaler>();
    canvas->RunLayout();

    // Top-left anchored card: 300 x 400 units, 100 right and 200 down from the corner.
    GameObject* card = AddRect(canvasObject, "Card", {100, -200}, {300, 400}, {0, 1}, {0, 1});
    ExpectRect(card->GetComponent<RectTransform>()->GetScreenRect(), 50, 660, 150, 200);

    // Stretched with margins: left 10, bottom 20, right 30, top 40.
    GameObject* panel = AddRect(canvasObject, "Panel", {}, {});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->SetAnchors({0, 0}, {1, 1});
    prt->SetOffsetMin({10, 20});
    prt->SetOffsetMax({-30, -40});
    ExpectRect(prt->rect(), -520, -930, 1040, 1860);
    ExpectRect(prt->GetScreenRect(), 5, 10, 520, 930);

    // A scaled container in the centre; its child sits at its lower-left corner.
    GameObject* zoom = AddRect(canvasObject, "Zoom", {0, 0}, {200, 100});
    auto* zrt = zoom->GetComponent<RectTransform>();
    zrt->localScale = {2, 2, 1};
    GameObject* dot = AddRect(zoom, "Dot", {10, 10}, {20, 20}, {0, 0}, {0, 0});
    // Zoom's lower-left in canvas units: 540 - 200, 960 - 100; the dot is 20 units further at scale 2.
    ExpectRect(dot->GetComponent<RectTransform>()->GetScreenRect(), (340 + 20) * 0.5f, (860 + 20) * 0.5f, 20,
               20);
}

TEST_F(RectTransformTest, ScreenAndLocalPointsConvertBothWays) {
    GameObject* zoom = AddRect(canvasObject, "Zoom", {100, -50}, {400, 400}, {0.5f, 0.5f}, {0.25f, 0.75f});
    auto* rt = zoom->GetComponent<RectTransform>();
    rt->localScale = {0.5f, 0.5f, 1};
    // Pivot at canvas (540 + 100, 960 - 50); local units are half a pixel.
    Vector2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, {640, 910}, local));
    EXPECT_NEAR(local.x, 0, 1e-4f);
    EXPECT_NEAR(local.y, 0, 1e-4f);
    ASSERT_TRUE(rt->ScreenPointToLocal({660, 900}, local));
    EXPECT_NEAR(local.x, 40, 1e-4f);
    EXPECT_NEAR(local.y, -20, 1e-4f);
    Vector2 back = rt->LocalToScreenPoint(local);
    EXPECT_NEAR(back.x, 660, 1e-4f);
    EXPECT_NEAR(back.y, 900, 1e-4f);
    // The rectangle spans local x -100..300, y -300..100 (pivot 0.25, 0.75).
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(*rt, {640 + 149, 910 + 49}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*rt, {640 - 51, 910}));

    rt->localScale = {0, 0, 1};
    EXPECT_FALSE(rt->ScreenPointToLocal({640, 910}, local));
    EXPECT_FALSE(rt->ContainsScreenPoint({640, 910}));
}

TEST_F(RectTransformTest, LocalPositionIsRelativeToParentPivot) {
    GameObject* strip = AddRect(canvasObject, "Strip", {0, 0}, {780, 300}, {0, 1}, {0.5f, 0.5f});
    auto* rt = strip->GetComponent<RectTransform>();
    // Anchor at the canvas's top-left; the canvas pivot is its lower-left corner.
    EXPECT_EQ(rt->localPosition(), (Vector3{0, 1920, 0}));
    rt->SetLocalPosition({855 * 2, 10, 0});
    EXPECT_EQ(rt->anchoredPosition, (Vector2{1710, 10 - 1920}));
    EXPECT_EQ(rt->localPosition(), (Vector3{1710, 10, 0}));
    ExpectRect(rt->GetScreenRect(), 1710 - 390, 10 - 150, 780, 300);
}

} // namespace
