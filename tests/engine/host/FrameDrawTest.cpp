#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameRequest.h"
#include "engine/graphics/Texture2D.h"
#include "engine/host/AppHost.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace {

// A square showing a texture; the test changes its color, its place or the texture's pixels.
class Swatch : public Graphic {
public:
    void Draw(UiRenderer& renderer, const UiDrawContext& context) override {
        renderer.DrawTexture(texture, Rect(0, 0, 2, 2), context.screenRect, color);
    }
    Texture2D texture{2, 2};
};

class FrameDraw : public ::testing::Test {
protected:
    void SetUp() override {
        auto created = HeadlessBackend::Create({64, 64});
        ASSERT_TRUE(created) << created.error();
        backend = std::move(created.value());
        engine = std::make_unique<Engine>();
        host = std::make_unique<AppHost>(*engine, *backend);
        GameObject* root = engine->CreateRoot("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* square = root->CreateChild("Square");
        rect = square->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->sizeDelta = {20, 20};
        swatch = square->AddComponent<Swatch>();
        swatch->texture.Fill({255, 0, 0, 255});
        swatch->texture.Apply();
    }
    // Frames drawn (not skipped as unchanged) while running n frames.
    long Drawn(int n) {
        long before = host->DrawnFrames();
        engine->RunFrames(n);
        return host->DrawnFrames() - before;
    }
    Color32 Pixel(int x, int y) {
        auto pixels = backend->ReadPixels();
        return pixels ? (*pixels)[static_cast<size_t>(y) * 64 + x] : Color32{};
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppHost> host;
    RectTransform* rect = nullptr;
    Swatch* swatch = nullptr;
};

TEST_F(FrameDraw, AScreenAtRestIsDrawnOnceAndEveryChangeIsDrawn) {
    EXPECT_EQ(Drawn(5), 1);
    EXPECT_EQ(host->SkippedDraws(), 4);
    EXPECT_EQ(Pixel(5, 5), (Color32{255, 0, 0, 255}));

    swatch->color = Color(0, 0, 1, 1); // a tint: red times blue is black
    EXPECT_EQ(Drawn(3), 1);
    EXPECT_EQ(Pixel(5, 5), (Color32{0, 0, 0, 255}));

    swatch->color = Color::white();
    rect->anchoredPosition = {30, 30}; // moved
    EXPECT_EQ(Drawn(3), 1);
    EXPECT_EQ(Pixel(35, 35), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(5, 5), (Color32{255, 255, 255, 255}));

    swatch->texture.Fill({0, 255, 0, 255}); // the same texture, new pixels: drawn once applied
    EXPECT_EQ(Drawn(2), 0);
    swatch->texture.Apply();
    EXPECT_EQ(Drawn(2), 1);
    EXPECT_EQ(Pixel(35, 35), (Color32{0, 255, 0, 255}));

    backend->clearColor = {0, 0, 255, 255};
    EXPECT_EQ(Drawn(2), 1);
    EXPECT_EQ(Pixel(5, 5), (Color32{0, 0, 255, 255}));

    ASSERT_TRUE(backend->Resize(80, 40)); // a new frame is always drawn
    EXPECT_EQ(Drawn(2), 1);
}

// A window dragged through many sizes opens a face for each type size of each; once it has
// settled at one, the faces only the sizes it left drew with are closed.
TEST_F(FrameDraw, ASettledResizeClosesTheFacesOfTheSizesItLeft) {
    FontCache::Clear();
    const std::string& font = FontCache::DefaultFont();
    engine->RunFrames(1);
    for (int size : {11, 23})
        ASSERT_NE(FontCache::Get(font, size), nullptr) << "no font at " << font;
    ASSERT_TRUE(backend->Resize(80, 40));
    engine->RunFrames(1);
    ASSERT_NE(FontCache::Get(font, 30), nullptr); // what the new size lays out with
    engine->RunFrames(30);                        // half a second: a storm may go on
    EXPECT_EQ(FontCache::OpenCount(), 3u);
    engine->RunFrames(40);
    EXPECT_EQ(FontCache::OpenCount(), 1u);
    // At rest nothing more closes.
    engine->RunFrames(90);
    EXPECT_EQ(FontCache::OpenCount(), 1u);
    FontCache::Clear();
}

// A backend that keeps its frame draws a change again only where it is; the picture is the one a
// whole frame gives, change after change.
TEST(FramePartDraw, APartDrawnAgainGivesTheWholeFramesPicture) {
    struct Side {
        std::unique_ptr<HeadlessBackend> backend;
        std::unique_ptr<Engine> engine;
        std::unique_ptr<AppHost> host;
        std::vector<RectTransform*> rects;
        std::vector<Swatch*> swatches;
    };
    auto make = [](bool keep) {
        Side side;
        side.backend = std::move(HeadlessBackend::Create({64, 64}).value());
        side.backend->KeepFrames(keep);
        side.engine = std::make_unique<Engine>();
        side.host = std::make_unique<AppHost>(*side.engine, *side.backend);
        GameObject* root = side.engine->CreateRoot("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        for (int i = 0; i < 3; ++i) {
            GameObject* square = root->CreateChild("Square" + std::to_string(i));
            RectTransform* rect = square->AddComponent<RectTransform>();
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
            rect->sizeDelta = {12, 12};
            rect->anchoredPosition = {4.0f + 18 * i, 4.0f + 18 * i};
            Swatch* swatch = square->AddComponent<Swatch>();
            swatch->texture.Fill({static_cast<uint8_t>(80 * i), 200, 40, 255});
            swatch->texture.Apply();
            swatch->color = Color(1, 1, 1, 0.75f); // over what lies under it
            side.rects.push_back(rect);
            side.swatches.push_back(swatch);
        }
        return side;
    };
    Side kept = make(true), whole = make(false);
    ASSERT_TRUE(kept.backend->CanDrawPart());
    ASSERT_FALSE(whole.backend->CanDrawPart());
    const std::vector<std::function<void(Side&)>> steps = {
        [](Side&) {},
        [](Side& s) {
            s.rects[0]->anchoredPosition = {9.5f, 6.25f};
        }, // moved by parts of a pixel
        [](Side& s) {
            s.rects[1]->anchoredPosition = {14, 10};
        },                                                         // over the first one
        [](Side& s) { s.swatches[2]->color = Color(0, 0, 1, 1); }, // recolored
        [](Side& s) {
            s.swatches[1]->texture.Fill({255, 0, 255, 255});
            s.swatches[1]->texture.Apply();
        },
        [](Side& s) {
            s.rects[2]->anchoredPosition = {58, 58};
        },                                                           // partly off the frame
        [](Side& s) { s.rects[0]->gameObject()->SetActive(false); }, // gone
        [](Side& s) {
            s.backend->clearColor = {20, 20, 20, 255};
        }, // all of it
        [](Side& s) {
            s.rects[1]->anchoredPosition = {30, 2};
        },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i](kept);
        steps[i](whole);
        kept.engine->RunFrames(2);
        whole.engine->RunFrames(2);
        auto a = kept.backend->ReadPixels();
        auto b = whole.backend->ReadPixels();
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(*a == *b) << "step " << i;
    }
    EXPECT_GE(kept.host->PartDraws(), 5);
    EXPECT_EQ(whole.host->PartDraws(), 0);
}

// What a sleeping frame loop wakes for: a routine waiting a frame or a condition needs the next
// frame, one waiting seconds needs a frame when they are up.
TEST(FrameRequests, RoutinesSayWhenTheyNeedTheirNextStep) {
    Engine engine;
    class Owner : public Component {};
    Owner* owner = engine.CreateRoot("owner")->AddComponent<Owner>();
    FrameRequest::Take();
    owner->StartRoutine([]() -> Routine { co_await WaitSeconds{2}; }());
    FrameRequest::Pending asked = FrameRequest::Take();
    EXPECT_NEAR(asked.wakeIn, 2, 1e-4);
    engine.RunFrame();
    asked = FrameRequest::Take();
    EXPECT_NEAR(asked.wakeIn, 2 - Time::realDeltaTime, 1e-3);

    owner->StartRoutine([]() -> Routine { co_await WaitFrame{}; }());
    EXPECT_EQ(FrameRequest::Take().wakeIn, 0);
    // A child's wait is the parent's.
    owner->StopAllRoutines();
    owner->StartRoutine([]() -> Routine { co_await []() -> Routine { co_await WaitSeconds{0.5f}; }(); }());
    EXPECT_NEAR(FrameRequest::Take().wakeIn, 0.5, 1e-4);
    FrameRequest::WakeIn(-3); // the past is now
    EXPECT_EQ(FrameRequest::Take().wakeIn, 0);
    EXPECT_LT(FrameRequest::Take().wakeIn, 0); // taken: nothing asked
}

} // namespace
