#include <gtest/gtest.h>

#include <cmath>

#include "services/DialogManager.h"
#include "tests/app/ColoringSceneFixture.h"
#include "view/UIZoomImage.h"

namespace {

using namespace coloring_scene_test;

GameObject* FindNamed(GameObject* object, const std::string& name) {
    if (object->name == name)
        return object;
    for (const auto& child : object->children())
        if (GameObject* found = FindNamed(child.get(), name))
            return found;
    return nullptr;
}

Rect ScreenRect(GameObject* object) {
    return object->GetComponent<RectTransform>()->GetScreenRect();
}

// The shades sit in the bottom band, their row centred in it.
void ExpectShadesCentredInTheBand(GameController* c) {
    Rect band = ScreenRect(c->colorPanel->gameObject());
    const auto& shades = c->extendColorPanel->children();
    ASSERT_FALSE(shades.empty());
    for (const auto& shade : shades) {
        Rect r = ScreenRect(shade.get());
        EXPECT_GE(r.y, band.y) << shade->name;
        EXPECT_LE(r.yMax(), band.yMax()) << shade->name;
    }
    EXPECT_NEAR(ScreenRect(shades.front().get()).x - band.x, band.xMax() - ScreenRect(shades.back().get()).xMax(),
                2);
}

// Upright, then a landscape window, then upright again, with the picture open: the palette moves
// to the side and back, the picture at rest takes the new height, and taps still fill.
TEST_F(ColoringScene, AResizeToLandscapeAndBackKeepsThePictureAndThePaletteWorking) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    RectTransform* palette = c->colorPanel;
    const float uprightRest = c->uiZoomImage->defaultInitScale;
    EXPECT_FLOAT_EQ(palette->anchorMax.y, 0) << "a band along the bottom";

    Screen::SetResolution(1920, 1080);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(palette->anchorMin.x, 1) << "a column along the right edge";
    EXPECT_FLOAT_EQ(palette->anchorMax.y, 1);
    Rect zone = ScreenRect(c->pnlTouchZone->gameObject());
    Rect picture = ScreenRect(c->mapLayer->gameObject());
    EXPECT_GE(picture.height, 0.85f * zone.height);
    EXPECT_LE(picture.yMax(), zone.yMax() + 1);
    EXPECT_LE(picture.xMax(), ScreenRect(palette->gameObject()).x + 1);
    // Every base color and shade still in the window, one tap away.
    for (GameObject* list : {c->baseColorPanel, c->extendColorPanel}) {
        for (const auto& button : list->children()) {
            Rect r = ScreenRect(button.get());
            EXPECT_GE(r.y, 0) << button->name;
            EXPECT_LE(r.yMax(), 1080) << button->name;
            EXPECT_LE(r.xMax(), 1920) << button->name;
        }
    }
    Select(c, 2, 3);
    Tap(c, 300, 300);
    engine.RunFrames(2);
    EXPECT_NE(Pixel(c, 300, 300), (Color32{0, 0, 0, 0}));

    Screen::SetResolution(540, 960);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(palette->anchorMax.y, 0);
    EXPECT_FLOAT_EQ(c->uiZoomImage->defaultInitScale, uprightRest);
    ExpectShadesCentredInTheBand(c);
    Tap(c, 1500, 1500);
    engine.RunFrames(2);
    EXPECT_NE(Pixel(c, 1500, 1500), (Color32{0, 0, 0, 0}));
}

// Opened in a landscape window, the shade column is sized for the side; turned upright, the
// row must not keep the column's height (it floated over the picture).
TEST_F(ColoringScene, APictureOpenedInLandscapeTurnedUprightHasItsShadesInTheBand) {
    Screen::SetResolution(1920, 1080);
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    engine.RunFrames(3);
    auto* zoomRect = c->uiZoomImage->GetComponent<RectTransform>();
    ASSERT_NEAR(zoomRect->anchoredPosition.y, UIZoomImage::OFFSET_POSITION_Y, 1e-3) << "at rest";
    Screen::SetResolution(540, 960);
    engine.RunFrames(3);
    ExpectShadesCentredInTheBand(c);
    // A picture at rest stays exactly at rest: the next reset must not move it.
    EXPECT_NEAR(zoomRect->anchoredPosition.x, 0, 1e-3);
    EXPECT_NEAR(zoomRect->anchoredPosition.y, UIZoomImage::OFFSET_POSITION_Y, 1e-3);
}

// A zoomed picture keeps its zoom relative to rest, about the middle of its zone, and a dialog
// open during the resize stays centered and closes as before.
TEST_F(ColoringScene, AResizeKeepsTheZoomAndAnOpenDialog) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    auto* zoomRect = c->uiZoomImage->GetComponent<RectTransform>();
    zoomRect->localScale =
        Vector3{c->uiZoomImage->defaultInitScale * 2, c->uiZoomImage->defaultInitScale * 2, 1};
    zoomRect->anchoredPosition = {100, -50};
    bool retried = false;
    DialogManager::ShowErrorDialog("Test", "Retry", [&] { retried = true; });
    engine.RunFrames(20);

    Screen::SetResolution(1366, 768);
    engine.RunFrames(3);
    EXPECT_NEAR(zoomRect->localScale.x / c->uiZoomImage->defaultInitScale, 2, 1e-3);
    float ratio = c->uiZoomImage->defaultInitScale / (1000.0f / 2048);
    EXPECT_NEAR(zoomRect->anchoredPosition.x, 100 * ratio, 1e-2);
    GameObject* dialog = FindNamed(engine.Find("Canvas"), "ErrorDialog");
    ASSERT_NE(dialog, nullptr);
    Rect r = ScreenRect(dialog);
    EXPECT_NEAR(r.x + r.width / 2, 1366 / 2.0f, 2);
    GameObject* retry = FindNamed(dialog, "btnRetry");
    ASSERT_NE(retry, nullptr);
    Rect button = ScreenRect(retry);
    EXPECT_GE(button.y, 0);
    EXPECT_LE(button.yMax(), 768);
    retry->GetComponent<Button>()->onClick.Invoke();
    engine.RunFrames(2);
    EXPECT_TRUE(retried);
}

} // namespace
