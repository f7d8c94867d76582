#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "view/UIZoomImage.h"

// Readable failures: positions and scales as numbers.
static void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

// Counts what the view reports.
class RecordingController : public IGameController {
public:
    int zoomChanged = 0;
    int clicked = 0;
    int startZoom = 0;
    int endDrag = 0;
    float lastScale = 0;
    void OnZoomChanged(float scale) override {
        ++zoomChanged;
        lastScale = scale;
    }
    void OnClicked(const PointerEventData&) override { ++clicked; }
    void OnStartZoom() override { ++startZoom; }
    void OnStartDrag() override {}
    void OnEndDrag(float) override { ++endDrag; }
};

// A 1080 x 1920 screen at scale 1 (screen pixels are canvas units), a 1080 x 1500 touch zone in
// its middle (screen y 210..1710) and the 2048 picture inside it, resting at (0, -60) and 0.5:
// on screen x 28..1052, y 388..1412, centred on (540, 900).
class UIZoomImageTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        Screen::safeArea = Rect(0, 0, 1080, 1920);
        GameObject* zoneObject = AddRect(canvasObject, "pnlTouchZone", {0, 0}, {1080, 1500});
        zone = zoneObject->GetComponent<RectTransform>();
        GameObject* container = AddRect(zoneObject, "uiZoomImage", {0, 0}, {2048, 2048});
        rect = container->GetComponent<RectTransform>();
        view = container->AddComponent<UIZoomImage>();
        GameObject* picture = container->CreateChild("Picture");
        picture->AddComponent<RectTransform>()->StretchToParent();
        picture->AddComponent<Image>();
        controller = canvasObject->AddComponent<RecordingController>();
        view->touchZone = zone;
        view->gameController = controller;
        engine.RunFrame();
        view->ResetPosition();
        Log::SetSink([this](Log::Level level, const std::string&) { errors += level == Log::Level::Error; });
    }
    void TearDown() override { Log::SetSink(nullptr); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame();
    }
    Vector3 Position() const { return view->GetPosition(); }
    float Scale() const { return view->GetScale().x; }
    void Place(Vector3 position, float scale) {
        rect->localScale = {scale, scale, 1};
        rect->SetLocalPosition(position);
    }
    // The picture point (container units) under a screen point, and back.
    Vector2 LocalAt(Vector2 screen) const {
        Vector2 local;
        EXPECT_TRUE(rect->ScreenPointToLocal(screen, local));
        return local;
    }
    Vector2 ScreenOf(Vector2 local) const { return rect->LocalToScreenPoint(local); }
    // The view is finite and inside its drag bounds, whatever came in.
    void ExpectConsistent(const std::string& what) const {
        Vector3 p = Position();
        Vector3 s = view->GetScale();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(s.x) && std::isfinite(s.y))
            << what;
        EXPECT_GE(s.x, view->defaultInitScale) << what;
        EXPECT_LE(s.x, view->maxZoom * view->initialScale.x) << what;
        float bx = std::fabs(1080 - s.x * 2048) / 2 + UIZoomImage::DRAG_PADDING;
        float by = std::fabs(1500 - s.x * 2048) / 2 + UIZoomImage::DRAG_PADDING;
        EXPECT_LE(std::fabs(p.x), bx + 0.01f) << what;
        EXPECT_LE(std::fabs(p.y), by + 0.01f) << what;
    }

    RectTransform* zone = nullptr;
    RectTransform* rect = nullptr;
    UIZoomImage* view = nullptr;
    RecordingController* controller = nullptr;
    int errors = 0;
};

TEST_F(UIZoomImageTest, RestingPlaceFollowsTheBottomInsetFromBaseZero) {
    EXPECT_EQ(UIZoomImage::OFFSET_POSITION_Y, -60);
    EXPECT_EQ(Position(), Vector3(0, -60, 0));
    EXPECT_EQ(view->GetScale(), Vector3(0.5f, 0.5f, 1));
    struct Case {
        float insetPixels;
        int screenWidth;
        float offset;
    } cases[] = {
        {0, 1080, -60},  {100, 1080, -110}, {45, 1080, -82}, // -45 / 2 truncates towards zero
        {50, 540, -110},                                     // the inset counts in the 1080-wide layout
        {0, 1080, -60}, // computed afresh: an earlier start leaves nothing behind
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.screenWidth, 1920);
        Screen::safeArea = Rect(0, c.insetPixels, static_cast<float>(c.screenWidth), 1920 - c.insetPixels);
        view->Start();
        EXPECT_EQ(UIZoomImage::OFFSET_POSITION_Y, c.offset) << c.insetPixels << " on " << c.screenWidth;
    }
}

TEST_F(UIZoomImageTest, ScaleIsClampedBetweenTheRestingScaleAndMaxZoomTimesInitialScale) {
    view->initialScale = {1.5f, 1.5f, 2};
    view->maxZoom = 8;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 desired;
        Vector3 expected;
    } cases[] = {
        {{1, 1, 1}, {1, 1, 2}},             // z never drops below the initial scale's
        {{0.1f, 0.2f, 0}, {0.5f, 0.5f, 2}}, // the resting scale is the smallest
        {{12, 12, 16}, {12, 12, 16}},       // exactly the largest
        {{40, 13, 99}, {12, 12, 16}},
        {{nan, 3, nan}, {0.5f, 3, 2}}, // not a number falls to the smallest
        {{-1e30f, 1e30f, 5}, {0.5f, 12, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view->ClampDesiredScale(c.desired), c.expected) << c.desired.x << "," << c.desired.y;
    }
}

TEST_F(UIZoomImageTest, RecenterIsFrameCountedEndsExactlyAndCallsBackOnce) {
    Place({123.4f, -321.7f, 0}, 2.37f);
    int callbacks = 0;
    view->RecenterImage([&] { ++callbacks; });
    // 0.3 s at 1/60 s per frame.
    const int frames = 18;
    // Touches are not read while it runs: a drag cannot fight it.
    events.InjectPointerDown(1, {540, 900});
    for (int i = 0; i < frames; ++i) {
        events.InjectPointerMove(1, {540.0f + 40 * static_cast<float>(i + 1), 900});
        EXPECT_TRUE(view->requestCenterImage) << i;
        EXPECT_EQ(callbacks, 0) << i;
        Frame();
    }
    EXPECT_FALSE(view->requestCenterImage);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(controller->zoomChanged, frames);
    EXPECT_EQ(controller->lastScale, 0.5f);
    EXPECT_EQ(Position(), Vector3(0, UIZoomImage::OFFSET_POSITION_Y, 0));
    EXPECT_EQ(view->GetScale(), Vector3(0.5f, 0.5f, 1));
    // The finger that moved during the animation does not make the picture jump afterwards.
    Frame(3);
    EXPECT_EQ(Position(), Vector3(0, UIZoomImage::OFFSET_POSITION_Y, 0));
    EXPECT_EQ(callbacks, 1);

    // Already at rest it ends on its first frame; without a callback nothing is called.
    view->RecenterImage();
    Frame();
    EXPECT_FALSE(view->requestCenterImage);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(UIZoomImageTest, ZoomToPositionEndsOnItsTargetAndNeverZoomsOut) {
    view->ZoomToPosition({100, -50, 0}, 2);
    Frame(18);
    EXPECT_FALSE(view->requestZoomToPosition);
    EXPECT_EQ(view->GetScale(), Vector3(2, 2, 1));
    EXPECT_EQ(Position(), Vector3(-200, 100, 0));
    view->ZoomToPosition({0, 0, 0}, 1);
    Frame(18);
    EXPECT_EQ(Scale(), 2);
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
    EXPECT_EQ(controller->zoomChanged, 36);
}

TEST_F(UIZoomImageTest, WheelZoomKeepsThePointUnderThePointerInPlace) {
    struct Case {
        Vector2 pointer;
        float notches;
        float scale;
    } cases[] = {
        {{700, 1100}, 1, 0.6f},
        {{100, 500}, 3, 0.8f},
        {{540, 900}, 2, 0.7f},
        {{1000, 1300}, -1, 0.5f},
    };
    int notified = 0;
    for (const Case& c : cases) {
        view->ResetPosition();
        Vector2 under = LocalAt(c.pointer);
        events.InjectScroll(c.pointer, {0, c.notches});
        Frame();
        ++notified;
        EXPECT_NEAR(Scale(), c.scale, 1e-5f) << c.pointer.x;
        Vector2 after = ScreenOf(under);
        EXPECT_NEAR(after.x, c.pointer.x, 0.01f) << c.pointer.x;
        EXPECT_NEAR(after.y, c.pointer.y, 0.01f) << c.pointer.x;
        EXPECT_EQ(controller->zoomChanged, notified);
    }
    // The largest scale holds however far the wheel turns.
    events.InjectScroll({540, 900}, {0, 500});
    Frame();
    EXPECT_EQ(Scale(), 8);
    ExpectConsistent("wheel past the largest scale");
}

TEST_F(UIZoomImageTest, DragStopsAtTheBoundsWithPadding) {
    // At 0.5 in the 1080 x 1500 zone: |1080 - 1024| / 2 + 300 = 328 and |1500 - 1024| / 2 + 300 = 538.
    struct Case {
        Vector2 step; // per frame
        Vector3 end;
    } cases[] = {
        {{60, 0}, {328, -60, 0}},
        {{-60, 0}, {-328, -60, 0}},
        {{0, 60}, {0, 538, 0}},
        {{0, -60}, {0, -538, 0}},
    };
    for (const Case& c : cases) {
        view->ResetPosition();
        Vector2 at{540, 900};
        events.InjectPointerDown(1, at);
        Frame();
        for (int i = 0; i < 30; ++i) {
            at += c.step;
            events.InjectPointerMove(1, at);
            Frame();
        }
        EXPECT_EQ(Position(), c.end) << c.step.x << "," << c.step.y;
        events.InjectPointerUp(1, at);
        Frame();
    }
    EXPECT_EQ(controller->endDrag, 4);
    EXPECT_EQ(controller->clicked, 0);
}

TEST_F(UIZoomImageTest, FingerMovesBelowThreePixelsAFrameAreDropped) {
    Vector2 at{540, 900};
    events.InjectPointerDown(1, at);
    Frame();
    for (int i = 0; i < 20; ++i) {
        at += Vector2{2, -2};
        events.InjectPointerMove(1, at);
        Frame();
    }
    EXPECT_EQ(Position(), Vector3(0, -60, 0));
    events.InjectPointerMove(1, at + Vector2{3, 0});
    Frame();
    EXPECT_EQ(Position(), Vector3(3, -60, 0));
    EXPECT_EQ(controller->endDrag, 0);
}

TEST_F(UIZoomImageTest, PinchZoomsAboutTheMidpointFromTwoPercentAFrame) {
    // Fingers at (300, 700) and (500, 700), moving apart by a given spread per frame.
    auto pinch = [&](float spreadPerFrame, int frames) {
        float half = 100;
        events.InjectPointerDown(1, {400 - half, 700});
        events.InjectPointerDown(2, {400 + half, 700});
        Frame();
        for (int i = 0; i < frames; ++i) {
            half += spreadPerFrame / 2;
            events.InjectPointerMove(1, {400 - half, 700});
            events.InjectPointerMove(2, {400 + half, 700});
            Frame();
        }
    };
    Vector2 under = LocalAt({400, 700});
    pinch(8, 5); // factor 0.008: not a pinch
    EXPECT_EQ(Scale(), 0.5f);
    EXPECT_EQ(controller->startZoom, 0);
    events.InjectPointerUp(1, {0, 0});
    events.InjectPointerUp(2, {0, 0});
    Frame();

    pinch(20, 1); // factor 0.02
    EXPECT_NEAR(Scale(), 0.51f, 1e-6f);
    EXPECT_EQ(controller->startZoom, 1);
    EXPECT_EQ(controller->zoomChanged, 0); // not during the pinch
    Vector2 after = ScreenOf(under);
    EXPECT_NEAR(after.x, 400, 0.01f);
    EXPECT_NEAR(after.y, 700, 0.01f);
    // Three quiet frames end it with one notification.
    Frame(2);
    EXPECT_EQ(controller->zoomChanged, 0);
    Frame();
    EXPECT_EQ(controller->zoomChanged, 1);
    EXPECT_FALSE(view->startZoom);
}

TEST_F(UIZoomImageTest, AtTheLargestScaleSpreadingChangesNothing) {
    Place({100, 50, 0}, 8);
    events.InjectPointerDown(1, {300, 700});
    events.InjectPointerDown(2, {500, 700});
    Frame();
    events.InjectPointerMove(1, {250, 700});
    events.InjectPointerMove(2, {550, 700});
    Frame();
    EXPECT_EQ(Scale(), 8);
    EXPECT_EQ(Position(), Vector3(100, 50, 0));
}

TEST_F(UIZoomImageTest, LiftingFingersAfterAPinchNotifiesAsTheyGo) {
    auto startPinch = [&] {
        events.InjectPointerDown(1, {400, 900});
        events.InjectPointerDown(2, {680, 900});
        Frame();
        events.InjectPointerMove(1, {380, 900});
        events.InjectPointerMove(2, {700, 900});
        Frame();
        ASSERT_TRUE(view->startZoom);
    };
    // Both at once: one zoom notification, no drag end.
    startPinch();
    events.InjectPointerUp(1, {380, 900});
    events.InjectPointerUp(2, {700, 900});
    Frame();
    EXPECT_EQ(controller->zoomChanged, 1);
    EXPECT_EQ(controller->endDrag, 0);
    // One first: the pinch ends on that frame, the drag end comes with the last finger.
    startPinch();
    events.InjectPointerUp(2, {700, 900});
    Frame();
    EXPECT_EQ(controller->zoomChanged, 2);
    EXPECT_EQ(controller->endDrag, 0);
    events.InjectPointerUp(1, {380, 900});
    Frame();
    EXPECT_EQ(controller->endDrag, 1);
    EXPECT_EQ(controller->clicked, 0);
}

TEST_F(UIZoomImageTest, FingerThatWentDownOutsideTheZoneNeverPansOrPinches) {
    // Below the zone (screen y < 210), then onto the picture.
    Vector2 at{540, 100};
    events.InjectPointerDown(1, at);
    Frame();
    for (int i = 0; i < 10; ++i) {
        at += Vector2{0, 80};
        events.InjectPointerMove(1, at);
        Frame();
    }
    EXPECT_EQ(view->GetTouchCount(), 0);
    EXPECT_EQ(Position(), Vector3(0, -60, 0));
    // A second finger on the picture makes one accepted finger: a drag, not a pinch.
    events.InjectPointerDown(2, {540, 900});
    Frame();
    events.InjectPointerMove(2, {600, 900});
    Frame();
    EXPECT_EQ(view->GetTouchCount(), 1);
    EXPECT_EQ(controller->startZoom, 0);
    EXPECT_EQ(Position(), Vector3(60, -60, 0));
}

TEST_F(UIZoomImageTest, OnlyDeliberateOneFingerTapsAreClicks) {
    enum Kind { DOWN, MOVE, UP, FRAMES, WHEEL, RIGHT_CLICK };
    struct Step {
        Kind kind;
        int finger;
        Vector2 at;
    };
    const Vector2 a{400, 800};
    const Vector2 b{700, 1000};
    const Vector2 palm{540, 100}; // below the touch zone
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    } cases[] = {
        {"tap", {{DOWN, 1, a}, {FRAMES, 2, {}}, {UP, 1, a}, {FRAMES, 1, {}}}, 1},
        {"mouse click", {{DOWN, 0, a}, {FRAMES, 1, {}}, {UP, 0, a}, {FRAMES, 1, {}}}, 1},
        {"wobble within the drag threshold",
         {{DOWN, 1, a},
          {FRAMES, 1, {}},
          {MOVE, 1, a + Vector2{4, 3}},
          {FRAMES, 1, {}},
          {UP, 1, a + Vector2{4, 3}},
          {FRAMES, 1, {}}},
         1},
        {"drag",
         {{DOWN, 1, a},
          {FRAMES, 1, {}},
          {MOVE, 1, a + Vector2{40, 0}},
          {FRAMES, 1, {}},
          {UP, 1, a + Vector2{40, 0}},
          {FRAMES, 1, {}}},
         0},
        {"drag and back to the press point",
         {{DOWN, 1, a},
          {FRAMES, 1, {}},
          {MOVE, 1, a + Vector2{60, 0}},
          {FRAMES, 1, {}},
          {MOVE, 1, a},
          {FRAMES, 1, {}},
          {UP, 1, a},
          {FRAMES, 1, {}}},
         0},
        {"two-finger tap together",
         {{DOWN, 1, a}, {DOWN, 2, b}, {FRAMES, 2, {}}, {UP, 1, a}, {UP, 2, b}, {FRAMES, 1, {}}},
         0},
        {"two-finger tap in turns",
         {{DOWN, 1, a},
          {FRAMES, 2, {}},
          {DOWN, 2, b},
          {FRAMES, 2, {}},
          {UP, 1, a},
          {FRAMES, 2, {}},
          {UP, 2, b},
          {FRAMES, 1, {}}},
         0},
        {"second finger down and up within the first one's press",
         {{DOWN, 1, a},
          {FRAMES, 1, {}},
          {DOWN, 2, b},
          {FRAMES, 1, {}},
          {UP, 2, b},
          {FRAMES, 1, {}},
          {UP, 1, a},
          {FRAMES, 1, {}}},
         0},
        {"pinch",
         {{DOWN, 1, a},
          {DOWN, 2, b},
          {FRAMES, 1, {}},
          {MOVE, 1, a - Vector2{30, 30}},
          {MOVE, 2, b + Vector2{30, 30}},
          {FRAMES, 1, {}},
          {UP, 1, a},
          {UP, 2, b},
          {FRAMES, 1, {}}},
         0},
        {"finger lifted after a pinch, the other released in place",
         {{DOWN, 1, a},
          {DOWN, 2, b},
          {FRAMES, 1, {}},
          {MOVE, 1, a - Vector2{30, 30}},
          {MOVE, 2, b + Vector2{30, 30}},
          {FRAMES, 1, {}},
          {UP, 2, b},
          {FRAMES, 5, {}},
          {UP, 1, a - Vector2{30, 30}},
          {FRAMES, 1, {}}},
         0},
        {"palm resting below the picture",
         {{DOWN, 5, palm},
          {FRAMES, 2, {}},
          {DOWN, 1, a},
          {FRAMES, 1, {}},
          {UP, 1, a},
          {FRAMES, 1, {}},
          {UP, 5, palm},
          {FRAMES, 1, {}}},
         0},
        {"palm landing during the tap",
         {{DOWN, 1, a},
          {FRAMES, 1, {}},
          {DOWN, 5, palm},
          {FRAMES, 1, {}},
          {UP, 1, a},
          {FRAMES, 1, {}},
          {UP, 5, palm},
          {FRAMES, 1, {}}},
         0},
        {"tap after the palm lifted",
         {{DOWN, 5, palm},
          {FRAMES, 1, {}},
          {UP, 5, palm},
          {FRAMES, 1, {}},
          {DOWN, 1, a},
          {FRAMES, 1, {}},
          {UP, 1, a},
          {FRAMES, 1, {}}},
         1},
        {"three fingers",
         {{DOWN, 1, a},
          {DOWN, 2, b},
          {DOWN, 3, a + Vector2{100, 0}},
          {FRAMES, 2, {}},
          {UP, 1, a},
          {UP, 2, b},
          {UP, 3, a + Vector2{100, 0}},
          {FRAMES, 1, {}}},
         0},
        {"wheel during the press",
         {{DOWN, 0, a}, {FRAMES, 1, {}}, {WHEEL, 0, a}, {FRAMES, 1, {}}, {UP, 0, a}, {FRAMES, 1, {}}},
         0},
        {"secondary button", {{RIGHT_CLICK, 0, a}, {FRAMES, 1, {}}}, 0},
        {"release that never started", {{UP, 4, a}, {FRAMES, 1, {}}}, 0},
        {"two taps",
         {{DOWN, 1, a},
          {FRAMES, 1, {}},
          {UP, 1, a},
          {FRAMES, 1, {}},
          {DOWN, 2, b},
          {FRAMES, 1, {}},
          {UP, 2, b},
          {FRAMES, 1, {}}},
         2},
    };
    for (const Case& c : cases) {
        view->ResetPosition();
        controller->clicked = 0;
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case DOWN:
                events.InjectPointerDown(s.finger, s.at);
                break;
            case MOVE:
                events.InjectPointerMove(s.finger, s.at);
                break;
            case UP:
                events.InjectPointerUp(s.finger, s.at);
                break;
            case FRAMES:
                Frame(s.finger);
                break;
            case WHEEL:
                events.InjectScroll(s.at, {0, 1});
                break;
            case RIGHT_CLICK:
                events.InjectPointerDown(s.finger, s.at, PointerButton::Right);
                Frame();
                events.InjectPointerUp(s.finger, s.at, PointerButton::Right);
                break;
            }
        }
        EXPECT_EQ(controller->clicked, c.clicks) << c.name;
        Frame(2);
        ASSERT_TRUE(Input::GetTouches().empty()) << c.name << " left a finger down";
    }
}

TEST_F(UIZoomImageTest, BadTouchesKeepTheViewConsistentAndLogOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto touch = [](int id, Vector2 at, Vector2 delta, TouchPhase phase) {
        return Touch{id, at, delta, phase};
    };
    using P = TouchPhase;
    struct Case {
        const char* name;
        std::vector<std::vector<Touch>> frames;
    } cases[] = {
        {"not a number",
         {{touch(1, {540, 900}, {}, P::Began)},
          {touch(1, {nan, 900}, {nan, 0}, P::Moved)},
          {touch(1, {nan, nan}, {}, P::Moved)}}},
        {"huge coordinates",
         {{touch(1, {540, 900}, {}, P::Began)},
          {touch(1, {3e38f, -3e38f}, {3e38f, -3e38f}, P::Moved)},
          {touch(1, {inf, 900}, {inf, 0}, P::Moved)}}},
        {"huge pinch",
         {{touch(1, {540, 900}, {}, P::Began), touch(2, {600, 900}, {}, P::Began)},
          {touch(1, {-9e5f, 900}, {-9e5f, 0}, P::Moved), touch(2, {9e5f, -9e5f}, {9e5f, -9e5f}, P::Moved)}}},
        {"fingers that end without a start",
         {{touch(7, {540, 900}, {}, P::Ended), touch(8, {500, 900}, {}, P::Canceled)}, {}}},
        {"zero-length pinch",
         {{touch(1, {540, 900}, {}, P::Began), touch(2, {540, 900}, {}, P::Began)},
          {touch(1, {540, 900}, {}, P::Stationary), touch(2, {540, 900}, {}, P::Stationary)}}},
        {"one finger reported twice",
         {{touch(1, {540, 900}, {}, P::Began), touch(1, {700, 900}, {}, P::Began)},
          {touch(1, {560, 900}, {20, 0}, P::Moved), touch(1, {720, 900}, {20, 0}, P::Moved)}}},
        {"a third finger mid-pinch",
         {{touch(1, {400, 900}, {}, P::Began), touch(2, {700, 900}, {}, P::Began)},
          {touch(1, {380, 900}, {-20, 0}, P::Moved), touch(2, {720, 900}, {20, 0}, P::Moved)},
          {touch(1, {360, 900}, {-20, 0}, P::Moved), touch(2, {740, 900}, {20, 0}, P::Moved),
           touch(3, {540, 1000}, {}, P::Began)},
          {touch(2, {800, 900}, {60, 0}, P::Moved), touch(3, {540, 1200}, {0, 200}, P::Moved)}}},
    };
    for (const Case& c : cases) {
        view->ResetPosition();
        errors = 0;
        for (const auto& frame : c.frames) {
            view->HandleTouches(frame);
            ExpectConsistent(c.name);
        }
        view->HandleTouches({});
        ExpectConsistent(c.name);
        EXPECT_LE(errors, 1) << c.name;
    }
    // A wheel that is not a number changes nothing.
    view->ResetPosition();
    errors = 0;
    PointerEventData wheel;
    wheel.position = {nan, 900};
    wheel.scrollDelta = {0, 1};
    view->OnScroll(wheel);
    wheel.position = {540, 900};
    wheel.scrollDelta = {0, nan};
    view->OnScroll(wheel);
    EXPECT_EQ(Position(), Vector3(0, -60, 0));
    EXPECT_EQ(Scale(), 0.5f);
    EXPECT_LE(errors, 1);
}

TEST_F(UIZoomImageTest, PausedInputIgnoresFingersAndWheelAndResumesWithoutAJump) {
    view->DisableTouchListener();
    events.InjectPointerDown(1, {540, 900});
    Frame();
    events.InjectPointerMove(1, {700, 900});
    events.InjectScroll({540, 900}, {0, 2});
    Frame();
    EXPECT_EQ(Position(), Vector3(0, -60, 0));
    EXPECT_EQ(Scale(), 0.5f);
    // Enabled again with the finger still down: it moves the picture from here, without a jump.
    view->EnableTouchListener();
    Frame();
    events.InjectPointerMove(1, {710, 900});
    Frame();
    EXPECT_EQ(Position(), Vector3(10, -60, 0));
    // The same when the view was inactive while the finger moved on.
    view->gameObject()->SetActive(false);
    Frame();
    events.InjectPointerMove(1, {900, 900});
    Frame(2);
    view->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Position(), Vector3(10, -60, 0));
    events.InjectPointerMove(1, {905, 900});
    Frame();
    EXPECT_EQ(Position(), Vector3(15, -60, 0));
}

} // namespace
