#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/ui/FontCache.h"

namespace {

std::vector<Color32> DrawScene(Backend& backend) {
    UiRenderer& renderer = backend.GetUiRenderer();
    auto texture = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            texture->SetPixel32(x, y, Color32{uint8_t(x * 8), uint8_t(y * 8), 128, 200});
    }
    texture->Apply();
    backend.BeginDraw();
    renderer.FillRect({5, 5, 60, 30}, Color(0.2f, 0.6f, 0.3f, 0.5f));
    renderer.DrawTexture(*texture, {0, 0, 32, 32}, {20, 40, 70, 50}, Color(1, 1, 1, 0.8f));
    TextRun run{FontCache::DEFAULT_FONT, 14, {{"Tintara", Rect(10, 100, 60, 16)}}};
    renderer.DrawText(run, Rect(10, 100, 60, 16), Color(0.1f, 0.1f, 0.5f, 1));
    auto pixels = backend.ReadPixels();
    EXPECT_TRUE(pixels) << (pixels ? "" : pixels.error());
    backend.EndDraw();
    return pixels ? pixels.value() : std::vector<Color32>{};
}

// The window backend on SDL's dummy video driver with the software renderer draws through the
// same code as the headless one; their frames must match pixel for pixel.
TEST(Backends, WindowAndHeadlessDrawTheSamePicture) {
    BackendConfig config;
    config.width = 180;
    config.height = 260;
    config.softwareRenderer = true;
    std::vector<Color32> headlessFrame;
    {
        auto headless = HeadlessBackend::Create(config);
        ASSERT_TRUE(headless) << headless.error();
        headlessFrame = DrawScene(*headless.value());
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<Color32> windowFrame;
    {
        auto window = SdlBackend::Create(config);
        ASSERT_TRUE(window) << window.error();
        ASSERT_EQ(window.value()->GetWidth(), 180);
        windowFrame = DrawScene(*window.value());
    }
    ASSERT_EQ(headlessFrame.size(), windowFrame.size());
    size_t differing = 0;
    for (size_t i = 0; i < headlessFrame.size(); ++i) {
        const Color32 a = headlessFrame[i];
        const Color32 b = windowFrame[i];
        differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    // And something was drawn at all: the text (rows from the bottom, 100 to 116) is dark blue.
    bool sawText = false;
    for (int y = 100; y < 116; ++y) {
        for (int x = 10; x < 70; ++x) {
            Color32 p = headlessFrame[static_cast<size_t>(y) * 180 + x];
            sawText = sawText || (p.r < 80 && p.b > 90);
        }
    }
    EXPECT_TRUE(sawText);
}

} // namespace
