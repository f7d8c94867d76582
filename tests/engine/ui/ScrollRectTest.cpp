#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace {

// A vertical list: a 1080 x 1000 viewport in the middle of the screen, content 3000 tall
// anchored at its top, with a cell every 500 units.
class ScrollRectTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        GameObject* view = AddRect(canvasObject, "Scroll", {0, 0}, {1080, 1000});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentObject = AddRect(view, "Content", {0, 0}, {0, 3000}, {0, 1}, {0.5f, 1});
        content = contentObject->GetComponent<RectTransform>();
        content->anchorMax = {1, 1};
        scroll->content = content;
        for (int i = 0; i < 6; ++i) {
            GameObject* cell = AddRect(contentObject, "Cell" + std::to_string(i), {0, -250.0f - 500 * i},
                                       {1000, 400}, {0.5f, 1});
            cell->AddComponent<Image>();
        }
        scroll->onValueChanged.AddListener([this](Vector2) { ++changes; });
        engine.RunFrame();
    }
    // Drags by step pixels per frame for the given frames, then releases.
    void Fling(float step, int frames) {
        Vector2 p{540, 960};
        events.InjectPointerDown(0, p);
        engine.RunFrame();
        for (int i = 0; i < frames; ++i) {
            p.y += step;
            events.InjectPointerMove(0, p);
            engine.RunFrame();
        }
        events.InjectPointerUp(0, p);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int changes = 0;
};

TEST_F(ScrollRectTest, FlingKeepsMovingThenSettlesInsideBounds) {
    Fling(40, 10);
    engine.RunFrame();
    float released = content->anchoredPosition.y;
    EXPECT_GT(released, 300); // the finger moved 400 px; the first 10 px were the drag threshold
    EXPECT_GT(scroll->velocity.y, 1000);
    int frames = 0;
    while (scroll->velocity.y != 0 && frames < 600) {
        engine.RunFrame();
        ++frames;
    }
    EXPECT_LT(frames, 600) << "inertia never settled";
    float settled = content->anchoredPosition.y;
    EXPECT_GT(settled, released + 200);
    EXPECT_LE(settled, 2000.0f + 1e-3f); // content 3000 - viewport 1000
    engine.RunFrames(30);
    EXPECT_EQ(content->anchoredPosition.y, settled);
    EXPECT_GT(changes, 10);
    int before = changes;
    engine.RunFrames(5);
    EXPECT_EQ(changes, before) << "value changes reported without motion";
}

TEST_F(ScrollRectTest, PullPastTheTopStretchesLessAndSpringsBack) {
    Fling(-50, 6); // 300 px downwards from the top: past the bound
    float stretched = content->anchoredPosition.y;
    EXPECT_LT(stretched, -50);
    EXPECT_GT(stretched, -290) << "elastic drag should move less than the finger";
    engine.RunFrames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1.0f);
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedWheelAndNormalizedPosition) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    events.InjectScroll({540, 960}, {0, -3}); // towards the user: content moves up
    engine.RunFrame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 3 * scroll->scrollSensitivity);
    events.InjectScroll({540, 960}, {0, 100});
    engine.RunFrame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 2000, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.75f);
    EXPECT_NEAR(content->anchoredPosition.y, 500, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    scroll->velocity = {0, 500};
    scroll->StopMovement();
    engine.RunFrame();
    EXPECT_NEAR(content->anchoredPosition.y, 500, 1e-3f);
}

TEST_F(ScrollRectTest, ViewportClipsDrawingAndTouches) {
    RecordingRenderer renderer;
    canvas->Draw(renderer);
    // The viewport spans screen y 460..1460; cells 0 and 1 reach into it, the others are culled.
    Rect view{0, 460, 1080, 1000};
    int cells = 0;
    for (auto& call : renderer.calls) {
        if (!call.clipped)
            continue;
        EXPECT_EQ(call.clip, view);
        if (!(call.dest == view))
            ++cells; // the viewport's own background is clipped too
    }
    EXPECT_EQ(cells, 2);
    // Cell 1 hangs below the viewport: its lower part does not take touches.
    GameObject* cell1 = engine.Find("Canvas/Scroll/Content/Cell1");
    EXPECT_EQ(events.RaycastTop({540, 700}), cell1);
    EXPECT_EQ(events.RaycastTop({540, 400}), nullptr);
}

} // namespace
