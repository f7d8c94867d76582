#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "view/CompositionShaders.h"
#include "view/Util.h"

namespace {

constexpr Color32 CLEAR{0, 0, 0, 0};
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 BLACK{0, 0, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};

// A 2 x 2 texture from texels listed bottom row first.
std::shared_ptr<Texture2D> Quad(Color32 a, Color32 b, Color32 c, Color32 d) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixels32({a, b, c, d});
    return texture;
}

std::vector<Color32> Texels(const Texture2D& texture) {
    return texture.GetPixels32();
}

TEST(MaskRegionWithTexture, KeepsMainTexelsWhereTheMaskIsCovered) {
    Material material(CompositionShaders::MaskRegionWithTexture());
    material.EnableKeyword("VANTREL_TEST_MASK");
    auto main = Quad(RED, BLUE, {10, 20, 30, 200}, WHITE);
    auto mask = Quad(BLACK, CLEAR, {0, 0, 0, 1}, CLEAR);
    auto hard = Util::MaskRegionWithTexture(material, main, mask, 2);
    EXPECT_EQ(Texels(*hard), (std::vector<Color32>{RED, CLEAR, {10, 20, 30, 200}, CLEAR}));

    material.DisableKeyword("VANTREL_TEST_MASK");
    auto soft = Util::MaskRegionWithTexture(material, main, Quad(BLACK, CLEAR, {0, 0, 0, 128}, CLEAR), 2);
    EXPECT_EQ(soft->GetPixel32(0, 0), RED);
    EXPECT_EQ(soft->GetPixel32(0, 1), (Color32{10, 20, 30, 100}));
    EXPECT_EQ(soft->GetPixel32(1, 0).a, 0);
}

TEST(MaskedTexture, TakesColorsFromTheOriginAndCoverageFromTheMask) {
    Material material(CompositionShaders::MaskedTexture());
    auto sparkle = Quad({250, 250, 200, 255}, {250, 250, 200, 128}, {250, 250, 200, 0}, {250, 250, 200, 255});
    auto fill = Quad(RED, RED, RED, CLEAR);
    auto masked = Util::MaskedTexture(material, fill, sparkle, 2);
    EXPECT_EQ(masked->format(), TextureFormat::ARGB32);
    EXPECT_EQ(Texels(*masked),
              (std::vector<Color32>{
                  {250, 250, 200, 255}, {250, 250, 200, 128}, {250, 250, 200, 0}, {250, 250, 200, 0}}));
    // Inputs are left alone and the texture inputs are cleared for the next use.
    EXPECT_EQ(fill->GetPixel32(0, 0), RED);
    EXPECT_FALSE(material.HasTexture("_MainTex"));
    EXPECT_FALSE(material.HasTexture("_AlphaTex"));
}

TEST(MaskedTexture, SamplesASmallerOriginAtTheOutputSize) {
    Material material(CompositionShaders::MaskedTexture());
    auto origin = Quad(RED, BLUE, WHITE, BLACK);
    origin->filterMode = FilterMode::Point;
    auto mask = std::make_shared<Texture2D>(4, 4);
    mask->Fill(BLACK);
    auto masked = Util::MaskedTexture(material, mask, origin, 4);
    ASSERT_EQ(masked->width(), 4);
    EXPECT_EQ(masked->GetPixel32(1, 1), RED);
    EXPECT_EQ(masked->GetPixel32(2, 0), BLUE);
    EXPECT_EQ(masked->GetPixel32(0, 3), WHITE);
    EXPECT_EQ(masked->GetPixel32(3, 2), BLACK);
}

TEST(Combine2Images, SparkleFormLaysTheForegroundOverTheBackground) {
    Material material(CompositionShaders::Combine2ImagesV2());
    auto background = Quad(RED, RED, CLEAR, BLUE);
    auto foreground = Quad(CLEAR, WHITE, {255, 255, 255, 128}, {255, 255, 255, 128});
    auto result = Util::Combine2ImagesSparkle(material, background, foreground, 2);
    EXPECT_EQ(result->GetPixel32(0, 0), RED);
    EXPECT_EQ(result->GetPixel32(1, 0), WHITE);
    // Half-covered white over nothing stays white at half alpha instead of turning grey.
    EXPECT_EQ(result->GetPixel32(0, 1), (Color32{255, 255, 255, 128}));
    EXPECT_EQ(result->GetPixel32(1, 1), (Color32{128, 128, 255, 255}));
    EXPECT_EQ(Texels(*Util::Combine2ImagesV2(material, background, foreground, 2)), Texels(*result));
}

TEST(Combine2Images, DefaultColorStandsInForAnEmptyBackground) {
    Material material(CompositionShaders::Combine2Images());
    auto colors = Quad(RED, CLEAR, {0, 0, 255, 128}, CLEAR);
    auto lines = Quad(CLEAR, CLEAR, CLEAR, BLACK);

    auto shared = Util::Combine2Images(material, colors, lines, Color::white(), false, 2);
    EXPECT_EQ(Texels(*shared), (std::vector<Color32>{RED, WHITE, {0, 0, 255, 128}, BLACK}));
    EXPECT_EQ(material.GetColor("_DefaultBg"), Color::white());
    EXPECT_EQ(material.GetInt("_LerpBg"), 0);

    auto blended = Util::Combine2Images(material, colors, lines, Color::white(), true, 2);
    EXPECT_EQ(blended->GetPixel32(0, 1), (Color32{127, 127, 255, 255}));
    EXPECT_EQ(material.GetInt("_LerpBg"), 1);

    auto thumb = Util::Combine2Images(material, colors, lines, 2);
    EXPECT_EQ(Texels(*thumb), (std::vector<Color32>{RED, CLEAR, {0, 0, 255, 128}, BLACK}));
    EXPECT_FALSE(material.HasTexture("_Tex1"));
    EXPECT_FALSE(material.HasTexture("_Tex2"));
}

TEST(Combine2Images, ThumbnailFromALargerCanvasAveragesBilinearly) {
    Material material(CompositionShaders::Combine2Images());
    // Vertical stripes one texel wide: every output texel of the half-size result straddles two.
    auto canvas = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            canvas->Row(y)[x] = x % 2 == 0 ? Color32{200, 0, 0, 255} : Color32{100, 0, 0, 255};
        }
    }
    auto thumb = Util::Combine2Images(material, canvas, nullptr, 4);
    ASSERT_EQ(thumb->width(), 4);
    for (Color32 texel : Texels(*thumb)) {
        EXPECT_EQ(texel, (Color32{150, 0, 0, 255}));
    }
}

TEST(CombineImages, WaterMaskGoesOnTopAndSetsTheSize) {
    Material material(CompositionShaders::CombineImages());
    auto water = Quad(CLEAR, CLEAR, CLEAR, WHITE);
    auto background = Quad(RED, RED, RED, RED);
    auto foreground = Quad(CLEAR, BLUE, CLEAR, BLUE);
    auto result = Util::CombineImages(material, water, background, foreground);
    EXPECT_EQ(Texels(*result), (std::vector<Color32>{RED, BLUE, RED, WHITE}));
}

TEST(RemoveTransparent, GivesAnOpaqueSquareOfTheInputWidth) {
    Material material(CompositionShaders::RemoveTransparent());
    auto input = std::make_shared<Texture2D>(8, 4);
    input->Fill({10, 20, 30, 0});
    auto result = Util::RemoveTransparent(material, input);
    EXPECT_EQ(result->width(), 8);
    EXPECT_EQ(result->height(), 8);
    for (Color32 texel : Texels(*result)) {
        EXPECT_EQ(texel, (Color32{10, 20, 30, 255}));
    }
}

// Large enough for the draw to be split over threads: every band must be written, once.
TEST(Blit, LargeTargetsAreDrawnWholeAcrossBands) {
    Material material(CompositionShaders::Combine2ImagesV2());
    const int size = 512;
    auto background = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            background->Row(y)[x] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255};
        }
    }
    auto result = Util::Combine2ImagesV2(material, background, nullptr, size);
    EXPECT_EQ(Texels(*result), Texels(*background));
}

TEST(RenderTexture, PooledBuffersNeverReachAHeldResultOrLeakOldPixels) {
    Material masked(CompositionShaders::MaskedTexture());
    auto first = Util::MaskedTexture(masked, Quad(RED, RED, RED, RED), Quad(BLUE, BLUE, BLUE, BLUE), 2);
    auto second = Util::MaskedTexture(masked, Quad(RED, RED, RED, RED), Quad(WHITE, WHITE, WHITE, WHITE), 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetPixel32(0, 0), BLUE);
    EXPECT_EQ(second->GetPixel32(0, 0), WHITE);

    first.reset();
    Material noShader(nullptr);
    auto empty = Util::MaskedTexture(noShader, Quad(RED, RED, RED, RED), Quad(BLUE, BLUE, BLUE, BLUE), 2);
    EXPECT_EQ(Texels(*empty), std::vector<Color32>(4, CLEAR));
    EXPECT_EQ(second->GetPixel32(0, 0), WHITE);

    empty.reset();
    second.reset();
    RenderTexture::DropPooledBuffers();
    EXPECT_EQ(RenderTexture::PooledBufferCount(), 0u);
}

TEST(RenderTexture, ReadPixelsCopiesABlockIntoATexture) {
    RenderTexture target(4, 3);
    target.Clear(RED);
    target.Row(1)[2] = BLUE;
    Texture2D dest(3, 3);
    target.ReadPixels(dest, 1, 1, 2, 2, 1, 0);
    EXPECT_EQ(dest.GetPixel32(2, 0), BLUE);
    EXPECT_EQ(dest.GetPixel32(1, 1), RED);
    EXPECT_EQ(dest.GetPixel32(0, 0), CLEAR);
}

} // namespace
