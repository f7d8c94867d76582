#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/graphics/ImageCodec.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/platform/sdl/SdlUiRenderer.h"
#include "engine/storage/File.h"

namespace {

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};

bool Same(Color32 a, Color32 b) {
    return a == b;
}

class HeadlessFrame : public ::testing::Test {
protected:
    static constexpr int W = 64;
    static constexpr int H = 48;

    void SetUp() override {
        auto created = HeadlessBackend::Create({W, H});
        ASSERT_TRUE(created) << created.error();
        backend = std::move(created.value());
        renderer = &backend->GetUiRenderer();
    }
    void TearDown() override {
        renderer = nullptr;
        backend.reset();
    }
    void Begin() { backend->BeginDraw(); }
    // The frame, rows from the bottom: index y * W + x is the screen point (x, y).
    std::vector<Color32> End() {
        auto pixels = backend->ReadPixels();
        backend->EndDraw();
        EXPECT_TRUE(pixels);
        return pixels ? pixels.value() : std::vector<Color32>(W * H);
    }
    static Color32 At(const std::vector<Color32>& frame, int x, int y) {
        return frame[static_cast<size_t>(y) * W + x];
    }

    std::shared_ptr<Texture2D> Solid(int w, int h, Color32 color) {
        auto texture = std::make_shared<Texture2D>(w, h);
        texture->filterMode = FilterMode::Point;
        texture->Fill(color);
        texture->Apply();
        return texture;
    }

    std::unique_ptr<HeadlessBackend> backend;
    SdlUiRenderer* renderer = nullptr;
};

TEST_F(HeadlessFrame, ScreenCoordinatesStartAtTheBottomLeft) {
    Begin();
    renderer->FillRect({0, 0, 10, 5}, Color(RED));
    auto frame = End();
    EXPECT_TRUE(Same(At(frame, 2, 2), RED));
    EXPECT_TRUE(Same(At(frame, 2, 40), WHITE));
    EXPECT_TRUE(Same(At(frame, 12, 2), WHITE));
}

TEST_F(HeadlessFrame, TextureRowsFromTheBottomShowAtTheBottom) {
    auto texture = Solid(2, 2, BLUE);
    texture->SetPixel32(0, 0, RED);
    texture->SetPixel32(1, 0, RED);
    texture->Apply();
    Begin();
    renderer->DrawTexture(*texture, {0, 0, 2, 2}, {0, 0, W, H}, Color::white());
    auto whole = End();
    EXPECT_TRUE(Same(At(whole, 10, 5), RED));
    EXPECT_TRUE(Same(At(whole, 10, 40), BLUE));

    // A source rectangle counts rows from the bottom too: row 1 alone is the blue one.
    Begin();
    renderer->DrawTexture(*texture, {0, 1, 2, 1}, {0, 0, W, H}, Color::white());
    auto top = End();
    EXPECT_TRUE(Same(At(top, 10, 5), BLUE));
    EXPECT_TRUE(Same(At(top, 10, 40), BLUE));
}

TEST_F(HeadlessFrame, TintAndTrianglesUseTheSameOrientation) {
    // 8 x 8: SDL's software triangles sample tiny textures unreliably.
    auto texture = Solid(8, 8, WHITE);
    std::vector<Color32> red(8 * 4, RED);
    texture->SetPixels32(0, 0, 8, 4, red.data());
    texture->Apply();
    Begin();
    renderer->DrawTexture(*texture, {0, 0, 8, 8}, {0, 0, 32, H}, Color(0, 0, 1, 1)); // white * blue = blue
    std::vector<UiVertex> quad{{{32, 0}, {0, 0}}, {{64, 0}, {1, 0}}, {{64, 48}, {1, 1}}, {{32, 48}, {0, 1}}};
    renderer->DrawTriangles(texture.get(), quad, {0, 1, 2, 0, 2, 3});
    auto frame = End();
    EXPECT_TRUE(Same(At(frame, 10, 40), BLUE));
    EXPECT_EQ(At(frame, 10, 5).r, 0);         // red * blue tint is black
    EXPECT_TRUE(Same(At(frame, 48, 5), RED)); // v = 0 is the bottom row
    EXPECT_TRUE(Same(At(frame, 48, 40), WHITE));
}

TEST_F(HeadlessFrame, ZoomedTextureShowsEachTexelWhereItSitsInTheWhole) {
    // 16 x 16 texels, each its own color; drawn far larger than the frame, partly off it, and
    // under a clip, as a zoomed picture is.
    auto texture = Solid(16, 16, WHITE);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            texture->SetPixel32(x, y,
                                Color32{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 77, 255});
    }
    texture->Apply();
    struct Case {
        Rect dest;
        Rect clip; // empty: none
    } cases[] = {
        {{-100, -80, 320, 320}, {}},
        {{-37.5f, 3, 160, 96}, {}},
        {{-100, -80, 320, 320}, {8, 4, 40, 30}},
        // 400 pixels a texel: the whole would be a 6400 x 6400 image.
        {{-3010, -2005, 6400, 6400}, {}},
    };
    for (const Case& c : cases) {
        Begin();
        bool clipped = c.clip.width > 0;
        if (clipped)
            renderer->PushClip(c.clip);
        renderer->DrawTexture(*texture, {0, 0, 16, 16}, c.dest, Color::white());
        if (clipped)
            renderer->PopClip();
        auto frame = End();
        float perX = c.dest.width / 16, perY = c.dest.height / 16;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                float tx = (static_cast<float>(x) + 0.5f - c.dest.x) / perX;
                float ty = (static_cast<float>(y) + 0.5f - c.dest.y) / perY;
                // Pixels on a texel's edge may round either way.
                if (std::fabs(tx - std::round(tx)) * perX < 1 || std::fabs(ty - std::round(ty)) * perY < 1)
                    continue;
                Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                bool shown = c.dest.Contains(centre) && (!clipped || c.clip.Contains(centre));
                Color32 expected = shown ? Color32{static_cast<uint8_t>(static_cast<int>(tx) * 16),
                                                   static_cast<uint8_t>(static_cast<int>(ty) * 16), 77, 255}
                                         : WHITE;
                ASSERT_TRUE(Same(At(frame, x, y), expected))
                    << "dest x " << c.dest.x << " at " << x << "," << y;
            }
        }
    }
    // A rectangle that is not a number draws nothing (and computes nothing undefined).
    Begin();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    renderer->DrawTexture(*texture, {0, 0, 16, 16}, {nan, 0, 1e30f, nan}, Color::white());
    for (const Color32& p : End())
        ASSERT_TRUE(Same(p, WHITE));
}

TEST_F(HeadlessFrame, ClipsNestAndAnEmptyClipHidesEverything) {
    Begin();
    renderer->PushClip({0, 0, 20, 20});
    renderer->PushClip({10, 10, 30, 30});
    renderer->FillRect({0, 0, W, H}, Color(RED));
    renderer->PopClip();
    renderer->PushClip({40, 40, 0, 5});
    renderer->FillRect({0, 0, W, H}, Color(BLUE));
    renderer->PopClip();
    renderer->PopClip();
    auto frame = End();
    EXPECT_TRUE(Same(At(frame, 15, 15), RED));
    EXPECT_TRUE(Same(At(frame, 5, 5), WHITE));
    EXPECT_TRUE(Same(At(frame, 25, 25), WHITE));
    for (const Color32& p : frame)
        ASSERT_FALSE(Same(p, BLUE));
}

TEST_F(HeadlessFrame, OnlyAppliedChangedRowsAreUploadedAgain) {
    auto texture = Solid(16, 16, GREEN);
    auto draw = [&] {
        Begin();
        renderer->DrawTexture(*texture, {0, 0, 16, 16}, {0, 0, 16, 16}, Color::white());
        return End();
    };
    draw();
    const TextureCache::Stats& stats = renderer->GetTextureCache().GetStats();
    EXPECT_EQ(stats.fullUploads, 1);
    EXPECT_EQ(stats.rowsUploaded, 16);

    std::vector<Color32> red(16 * 2, RED);
    texture->SetPixels32(0, 4, 16, 2, red.data());
    texture->Apply();
    auto frame = draw();
    EXPECT_EQ(stats.fullUploads, 1);
    EXPECT_EQ(stats.partialUploads, 1);
    EXPECT_EQ(stats.rowsUploaded, 18);
    EXPECT_TRUE(texture->PendingUpload().empty());
    EXPECT_TRUE(Same(At(frame, 3, 4), RED));
    EXPECT_TRUE(Same(At(frame, 3, 5), RED));
    EXPECT_TRUE(Same(At(frame, 3, 6), GREEN));

    // Nothing applied: nothing sent, and a change without Apply stays unseen.
    texture->SetPixel32(3, 10, BLUE);
    frame = draw();
    EXPECT_EQ(stats.rowsUploaded, 18);
    EXPECT_TRUE(Same(At(frame, 3, 10), GREEN));
    texture->Apply();
    frame = draw();
    EXPECT_EQ(stats.rowsUploaded, 19);
    EXPECT_TRUE(Same(At(frame, 3, 10), BLUE));
}

TEST_F(HeadlessFrame, ImagesKeptBetweenFramesDrawTheSameAndFollowTheirTexture) {
    // An opaque middle in a half-transparent ring, so a kept image has both a copied core and a
    // blended edge.
    auto texture = Solid(16, 16, Color32{200, 40, 40, 128});
    texture->filterMode = FilterMode::Bilinear;
    std::vector<Color32> middle(8 * 8, Color32{200, 40, 40, 255});
    texture->SetPixels32(4, 4, 8, 8, middle.data());
    texture->Apply();
    auto draw = [&](Color tint) {
        Begin();
        renderer->DrawSliced(*texture, {0, 0, 16, 16}, SpriteBorder{4, 4, 4, 4}, {2.4f, 3.6f, 40, 30}, tint,
                             1);
        renderer->DrawTexture(*texture, {0, 0, 16, 16}, {44, 2, 18, 40}, tint);
        renderer->FillRect({30, 20, 30, 20}, Color(0, 0, 1, 0.5f));
        return End();
    };
    auto first = draw(Color::white());
    // The first frame makes the images, the second finds their opaque cores, the third reuses them.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(draw(Color::white()), first) << "frame " << i + 2;
    EXPECT_TRUE(Same(At(first, 20, 18), Color32{200, 40, 40, 255})); // the middle, copied
    Color32 ring = At(first, 3, 18);                                 // the edge, blended over white
    EXPECT_TRUE(ring.r > 200 && ring.g > 40 && ring.g < 255) << int(ring.g);
    Color32 under = At(first, 35, 25); // the fill over the sliced image's middle
    EXPECT_TRUE(under.b > 100 && under.r < 150) << int(under.r) << "," << int(under.b);
    EXPECT_TRUE(Same(At(first, 0, 0), WHITE));

    // A new tint and new pixels show at once.
    auto green = draw(Color(0, 1, 0, 1));
    EXPECT_TRUE(Same(At(green, 20, 18), Color32{0, 40, 0, 255}));
    EXPECT_TRUE(Same(At(green, 50, 15), Color32{0, 40, 0, 255}));
    texture->SetPixels32(4, 4, 8, 8, std::vector<Color32>(8 * 8, BLUE).data());
    texture->Apply();
    auto blue = draw(Color::white());
    EXPECT_TRUE(Same(At(blue, 20, 18), BLUE));
    EXPECT_TRUE(Same(At(blue, 50, 15), BLUE));
}

TEST_F(HeadlessFrame, ASlicedImageWithFlatCellsDrawsAsItsCellsDrawnApart) {
    // Flat cells of a sliced image are filled rather than stretched; they must give the pixels a
    // stretched copy gives, tinted and translucent alike. The reference draws the nine cells one by
    // one, each stretched on its own.
    struct Case {
        Color32 middle;
        bool flatRing; // the edges flat too, else a gradient along them
        Color tint;
    } cases[] = {
        {{200, 40, 40, 255}, false, Color::white()},
        {{200, 40, 40, 255}, true, Color(0.3f, 0.9f, 0.55f, 1)},
        {{17, 250, 129, 77}, false, Color(1, 0.5f, 0.2f, 0.7f)},
        {{255, 255, 255, 255}, true, Color(0.96f, 0.9f, 0.72f, 1)},
        {{255, 255, 255, 0}, true, Color(0, 0, 0, 0.06f)},
        // Products whose division leaves more than half: rounding them would show.
        {{131, 3, 129, 255}, true, Color(0.5f, 0.5f, 0.5f, 1)},
        {{131, 3, 129, 200}, false, Color(0.5f, 0.5f, 0.5f, 0.8f)},
    };
    for (const Case& c : cases) {
        auto texture = Solid(16, 16, c.middle);
        texture->filterMode = FilterMode::Bilinear;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                bool ring = x < 4 || x >= 12 || y < 4 || y >= 12;
                bool corner = (x < 4 || x >= 12) && (y < 4 || y >= 12);
                if (corner || (ring && !c.flatRing))
                    texture->SetPixel32(x, y,
                                        Color32{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16),
                                                90, static_cast<uint8_t>(60 + x * 12)});
            }
        }
        texture->Apply();
        const Rect dest(3, 5, 40, 30);
        Begin();
        renderer->DrawSliced(*texture, {0, 0, 16, 16}, SpriteBorder{4, 4, 4, 4}, dest, c.tint, 1);
        auto sliced = End();
        // Columns and rows of the cells: 4 texels of border each side, the middle stretched.
        const float sx[] = {0, 4, 12, 16}, dx[] = {3, 7, 39, 43};
        const float sy[] = {0, 4, 12, 16}, dy[] = {5, 9, 31, 35};
        Begin();
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                renderer->DrawTexture(
                    *texture, {sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]},
                    {dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]}, c.tint);
        }
        auto apart = End();
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                Color32 a = At(sliced, x, y), b = At(apart, x, y);
                ASSERT_TRUE(Same(a, b)) << "middle alpha " << int(c.middle.a) << " at " << x << "," << y
                                        << ": " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                        << " against " << int(b.r) << "," << int(b.g) << "," << int(b.b);
            }
        }
    }
}

TEST(HeadlessResize, ANewSizeKeepsTheTexturesAndDrawsAsAFreshFrameOfThatSize) {
    auto created = HeadlessBackend::Create({64, 48});
    ASSERT_TRUE(created) << created.error();
    auto resized = std::move(created.value());
    auto texture = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            texture->SetPixel32(x, y,
                                Color32{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 77, 200});
    }
    texture->Apply();
    auto draw = [&](HeadlessBackend& backend) {
        backend.BeginDraw();
        SdlUiRenderer& renderer = backend.GetUiRenderer();
        const float w = static_cast<float>(backend.GetWidth()), h = static_cast<float>(backend.GetHeight());
        renderer.FillRect({0, 0, w / 3, h / 2}, Color(0, 0, 1, 0.5f));
        renderer.DrawSliced(*texture, {0, 0, 16, 16}, SpriteBorder{4, 4, 4, 4}, {2, 3, w * 0.6f, h * 0.7f},
                            Color(1, 0.8f, 0.6f, 1), 1);
        renderer.DrawTexture(*texture, {0, 0, 16, 16}, {w / 2, 1, w / 2 - 1, h - 2}, Color::white());
        auto pixels = backend.ReadPixels();
        backend.EndDraw();
        EXPECT_TRUE(pixels);
        return pixels ? pixels.value() : std::vector<Color32>();
    };
    draw(*resized);
    // A storm of sizes, the smallest a window can be among them, then one to compare.
    const int sizes[][2] = {{300, 90}, {16, 16}, {97, 203}, {640, 360}, {120, 75}};
    for (const auto& size : sizes) {
        ASSERT_TRUE(resized->Resize(size[0], size[1]));
        ASSERT_EQ(resized->GetWidth(), size[0]);
        ASSERT_EQ(resized->GetHeight(), size[1]);
        draw(*resized);
    }
    auto afterStorm = draw(*resized);
    // The renderer kept its copy through every size: one upload in all.
    EXPECT_EQ(resized->GetUiRenderer().GetTextureCache().GetStats().fullUploads, 1);
    EXPECT_EQ(resized->GetUiRenderer().GetTextureCache().Count(), 1u);

    auto fresh = HeadlessBackend::Create({120, 75});
    ASSERT_TRUE(fresh) << fresh.error();
    ASSERT_EQ(draw(*fresh.value()), afterStorm);
    EXPECT_FALSE(resized->Resize(0, 10));
    EXPECT_EQ(resized->GetWidth(), 120);
}

TEST_F(HeadlessFrame, CopiesOfTexturesLeftUndrawnAreReleased) {
    auto texture = Solid(4, 4, RED);
    Begin();
    renderer->DrawTexture(*texture, {0, 0, 4, 4}, {0, 0, 4, 4}, Color::white());
    End();
    EXPECT_EQ(renderer->GetTextureCache().Count(), 1u);
    Begin();
    End();
    EXPECT_EQ(renderer->GetTextureCache().Count(), 0u);
}

TEST_F(HeadlessFrame, ScreenshotIsThePngOfTheFrame) {
    Begin();
    renderer->FillRect({0, 0, 8, 8}, Color(RED));
    std::string path = (std::filesystem::path(TINTARA_BINARY_DIR) / "platform_test_shot.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(path));
    End();
    auto bytes = File::ReadAllBytes(path);
    auto image = ImageCodec::DecodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(image) << image.error();
    ASSERT_EQ(image->width, W);
    ASSERT_EQ(image->height, H);
    EXPECT_TRUE(Same(image->pixels[0], RED));                                // bottom-left
    EXPECT_TRUE(Same(image->pixels[static_cast<size_t>(H - 1) * W], WHITE)); // top-left
    std::filesystem::remove(path);
}

TEST(HeadlessBackend, RefusesAnUnreasonableSize) {
    EXPECT_FALSE(HeadlessBackend::Create({0, 100}));
    EXPECT_FALSE(HeadlessBackend::Create({100, 100000}));
}

} // namespace
