#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/graphics/BandWorkers.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/platform/sdl/ScaledCopy.h"
#include "engine/platform/sdl/SdlUiRenderer.h"

namespace {

// Texels of every kind of alpha: clear, opaque and in between, in colors that differ from their
// neighbours, so a texel taken from the wrong place or weighed wrongly shows.
Texture2D Fixture(int width, int height, FilterMode filter) {
    Texture2D texture(width, height);
    texture.filterMode = filter;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    const uint8_t alphas[] = {0, 255, 255, 128, 1, 254, 37};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            texture.SetPixel32(x, y, Color32{next(), next(), next(), alphas[next() % 7]});
    }
    texture.Apply();
    return texture;
}

SDL_Surface* Surface(int width, int height, uint32_t format, uint32_t seed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = seed;
        }
    }
    return surface;
}

uint32_t PixelAt(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             y * surface->pitch)[x];
}

} // namespace

// The same pixels as the renderer's own way: the source scaled into an image of the box's size,
// then that image copied or blended onto the frame under a clip.
TEST(ScaledCopy, GivesTheRenderersPixels) {
    const Texture2D texture = Fixture(13, 11, FilterMode::Point);
    // The texture as the renderer holds it: ARGB, rows from the top.
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, 13, 11, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 11; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < 13; ++x) {
            Color32 c = texture.GetPixel32(x, 10 - y);
            row[x] = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
    }
    constexpr int W = 40, H = 30;
    struct Case {
        SDL_Rect source; // copy rows, from the top
        SDL_Rect box;    // frame pixels
        SDL_Rect clip;
    } cases[] = {
        {{0, 0, 13, 11}, {0, 0, 40, 30}, {0, 0, W, H}},       // the whole over the frame
        {{0, 0, 13, 11}, {-17, -9, 104, 88}, {0, 0, W, H}},   // 8 x, partly off each edge
        {{2, 3, 7, 5}, {5, -4, 29, 37}, {3, 2, 30, 21}},      // a part, odd scale, a clip
        {{1, 1, 12, 10}, {-1, 3, 37, 19}, {0, 0, W, H}},      // different scales across and down
        {{0, 0, 13, 11}, {4, 6, 9, 7}, {0, 0, W, H}},         // smaller than the source
        {{12, 0, 1, 11}, {10, 0, 20, 30}, {0, 0, W, H}},      // one texel wide
        {{3, 10, 9, 1}, {0, 12, 40, 5}, {0, 0, W, H}},        // one texel high
        {{0, 0, 13, 11}, {-30, -20, 300, 200}, {11, 7, 1, 1}} // a single pixel shows
    };
    const struct {
        SDL_ScaleMode mode;
        ScaledCopy::Filter filter;
    } filters[] = {{SDL_ScaleModeNearest, ScaledCopy::Filter::Nearest},
                   {SDL_ScaleModeLinear, ScaledCopy::Filter::Linear}};
    for (uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        // An XRGB frame's top byte is not part of the picture.
        const uint32_t compared = format == SDL_PIXELFORMAT_RGB888 ? 0xffffffu : 0xffffffffu;
        for (const auto& f : filters) {
            for (bool blend : {true, false}) {
                for (size_t i = 0; i < std::size(cases); ++i) {
                    const Case& c = cases[i];
                    SDL_Surface* expected = Surface(W, H, format, 99);
                    SDL_Surface* actual = Surface(W, H, format, 99);
                    SDL_Surface* scaled =
                        SDL_CreateRGBSurfaceWithFormat(0, c.box.w, c.box.h, 32, SDL_PIXELFORMAT_ARGB8888);
                    SDL_Rect source = c.source;
                    ASSERT_EQ(f.mode == SDL_ScaleModeNearest
                                  ? SDL_SoftStretch(copy, &source, scaled, nullptr)
                                  : SDL_SoftStretchLinear(copy, &source, scaled, nullptr),
                              0)
                        << SDL_GetError();
                    SDL_SetSurfaceBlendMode(scaled, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    SDL_SetClipRect(expected, &c.clip);
                    SDL_Rect at = c.box;
                    SDL_BlitSurface(scaled, nullptr, expected, &at);

                    SDL_Rect frame{0, 0, W, H}, visible{0, 0, 0, 0};
                    SDL_IntersectRect(&c.box, &frame, &visible);
                    SDL_IntersectRect(&visible, &c.clip, &visible);
                    ScaledCopy::Draw({texture.Data(), 13, 11}, c.source,
                                     {static_cast<uint32_t*>(actual->pixels), actual->pitch / 4, W, H}, c.box,
                                     visible, f.filter, blend, nullptr);
                    for (int y = 0; y < H; ++y) {
                        for (int x = 0; x < W; ++x)
                            ASSERT_EQ(PixelAt(actual, x, y) & compared, PixelAt(expected, x, y) & compared)
                                << "case " << i << (f.mode == SDL_ScaleModeNearest ? " nearest" : " linear")
                                << (blend ? " blended" : " copied") << " at " << x << "," << y;
                    }
                    SDL_FreeSurface(scaled);
                    SDL_FreeSurface(actual);
                    SDL_FreeSurface(expected);
                }
            }
        }
    }
    SDL_FreeSurface(copy);
}

// Through the renderer: a zoomed picture (background, paper, a colored layer and line art, large
// enough to be drawn straight into the frame by worker threads) looks as the renderer drew it,
// between what lies under it and what comes after.
TEST(ScaledCopy, ZoomedPicturesLookAsTheRendererDrewThem) {
    constexpr int W = 420, H = 300;
    auto created = HeadlessBackend::Create({W, H});
    ASSERT_TRUE(created) << created.error();
    auto backend = std::move(created.value());
    SdlUiRenderer& renderer = backend->GetUiRenderer();
    const Texture2D colors = Fixture(160, 120, FilterMode::Point);
    const Texture2D lines = Fixture(160, 120, FilterMode::Bilinear);
    struct Case {
        Rect source;
        Rect dest;
        Rect clip; // empty: none
    } cases[] = {
        {{0, 0, 160, 120}, {-310.5f, -207.25f, 1024, 768}, {}},      // 6.4 x, off every edge
        {{0, 0, 160, 120}, {13, 9, 339.2f, 254.4f}, {}},             // 2.1 x, inside
        {{8, 4, 40, 30}, {-52, 31, 560, 420}, {20, 30, 380, 250}},   // 14 x, part of it, under a clip
        {{0, 0, 160, 120}, {60, 20, 400.3f, 260}, {0, 0, 350, 299}}, // stretched more one way
    };
    auto draw = [&](const Case& c, bool direct) {
        renderer.SetDirectScaling(direct);
        backend->BeginDraw();
        renderer.FillRect({0, 0, W, H}, Color(0.2f, 0.5f, 0.7f, 1));
        bool clipped = c.clip.width > 0;
        if (clipped)
            renderer.PushClip(c.clip);
        renderer.FillRect(c.dest, Color(1, 1, 0.9f, 1)); // the paper
        renderer.DrawTexture(colors, c.source, c.dest, Color::white());
        renderer.DrawTexture(lines, c.source, c.dest, Color::white());
        if (clipped)
            renderer.PopClip();
        renderer.FillRect({150, 100, 60, 50}, Color(1, 0, 0, 0.5f)); // over the picture
        renderer.FillRect({0, 0, W, 70}, Color(0, 0.3f, 0, 1));      // a bar over it
        auto pixels = backend->ReadPixels();
        backend->EndDraw();
        EXPECT_TRUE(pixels);
        return pixels ? pixels.value() : std::vector<Color32>();
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto before = draw(cases[i], false);
        auto after = draw(cases[i], true);
        ASSERT_EQ(before.size(), after.size());
        size_t differing = 0;
        for (size_t p = 0; p < before.size(); ++p)
            differing += before[p] == after[p] ? 0 : 1;
        EXPECT_EQ(differing, 0u) << "case " << i;
    }
}
