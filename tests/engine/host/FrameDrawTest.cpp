#include <gtest/gtest.h>

#include <memory>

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
