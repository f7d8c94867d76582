/*
 * Checks the image, screen, colour, search and loading helpers of Util on small inputs whose
 * answers can be worked out by hand. Texture tests build their input with Numbered, whose pixels
 * encode their own position, so a sample taken from the wrong place shows up as a wrong colour.
 * The LoadingTest fixture writes such textures as PNG files into a temporary folder, and its tests
 * read them back and compare pixels. Screen and Shader are reached through static calls, so the
 * tests that depend on them set them up first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/Shader.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/ui/Screen.h"
#include "tests/engine/storage/TempFolder.h"
#include "view/Util.h"

namespace {

// Every pixel distinct: r = 10 * column, g = 10 * row, b = 0, a = 200 + column + row.
std::shared_ptr<Texture2D> Numbered(int width, int height) {
    // The casts keep the low eight bits, so large textures wrap: column 25 has red 250, column 26
    // has 260 - 256 = 4.
    auto texture = std::make_shared<Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->Row(y)[x] = {static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y), 0,
                                  static_cast<uint8_t>(200 + x + y)};
        }
    }
    return texture;
}

// Averages in floating point and leaves the rounding to ExpectNear, so no error builds up from
// rounding in between. The list must not be empty, because the sum is divided by its size.
Color Mean(std::initializer_list<Color32> texels) {
    Color sum;
    for (Color32 t : texels) {
        sum = sum + Color(t);
    }
    return sum * (1.0f / static_cast<float>(texels.size()));
}

// Allows no tolerance in spite of its name: the expected colour is rounded to bytes first, and
// then all four channels must be equal.
void ExpectNear(Color32 actual, Color expected) {
    Color32 e = expected.ToColor32();
    EXPECT_EQ(actual, e) << "got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
                         << int(actual.a);
}

// At scale 0.5 the box of target column 1 covers source columns 1 and 2, while that of column 0
// would start at -1 and is cut down to column 0 alone. Target (1, 1) therefore averages red 10,
// 20, 10, 20 to 15, and target (0, 0) is an exact copy.
TEST(ResizeTexture, AverageHalvesA4x4WithBoxesClippedAtTheEdges) {
    auto source = Numbered(4, 4);
    auto before = source->GetPixels32();
    auto result = Util::ResizeTexture(*source, Util::ImageFilterMode::Average, 0.5f);
    ASSERT_EQ(result->width(), 2);
    ASSERT_EQ(result->height(), 2);
    EXPECT_EQ(result->format(), TextureFormat::RGBA32);
    const Texture2D& s = *source;
    EXPECT_EQ(result->GetPixel32(0, 0), s.GetPixel32(0, 0));
    ExpectNear(result->GetPixel32(1, 1),
               Mean({s.GetPixel32(1, 1), s.GetPixel32(2, 1), s.GetPixel32(1, 2), s.GetPixel32(2, 2)}));
    ExpectNear(result->GetPixel32(1, 0), Mean({s.GetPixel32(1, 0), s.GetPixel32(2, 0)}));
    // The source is passed by reference, so this makes sure that resizing left its pixels alone.
    EXPECT_EQ(source->GetPixels32(), before);
}

TEST(ResizeTexture, NearestRoundsHalvesToEvenAndClampsWhenEnlarging) {
    auto source = Numbered(2, 1);
    auto result = Util::ResizeTexture(*source, Util::ImageFilterMode::Nearest, 2.0f);
    ASSERT_EQ(result->width(), 4);
    ASSERT_EQ(result->height(), 2);
    // Centres 0, 0.5, 1, 1.5: 0.5 rounds down to 0, 1.5 up to 2, which lies past the last column.
    const Color32 left = source->GetPixel32(0, 0), right = source->GetPixel32(1, 0);
    std::vector<Color32> expected{left, left, right, right};
    // Both result rows expect the same colours: row 1 has its centre at 0.5, which rounds down to
    // 0, the single source row.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(result->GetPixel32(x, 0), expected[x]) << x;
        EXPECT_EQ(result->GetPixel32(x, 1), expected[x]) << x;
    }
}

TEST(ResizeTexture, BilinearBlendsNeighboursByTheCentreFraction) {
    auto source = Numbered(2, 2);
    auto result = Util::ResizeTexture(*source, Util::ImageFilterMode::Biliner, 2.0f);
    const Texture2D& s = *source;
    // Target column 1 lies at 1 / 2.0 = 0.5, halfway between the two source columns, so red 0 and
    // 10 blend to 5.
    ExpectNear(result->GetPixel32(1, 0), Color::Lerp(s.GetPixel(0, 0), s.GetPixel(1, 0), 0.5f));
    ExpectNear(result->GetPixel32(1, 1),
               Mean({s.GetPixel32(0, 0), s.GetPixel32(1, 0), s.GetPixel32(0, 1), s.GetPixel32(1, 1)}));
    // Target 3 lies at 1.5, past the last source pixel, so both axes clamp and the corner colour
    // comes through unblended.
    EXPECT_EQ(result->GetPixel32(3, 3), s.GetPixel32(1, 1));
}

TEST(ResizeTexture, TargetSizeRoundsHalvesToEvenAndNeverVanishes) {
    struct Case {
        int size;
        float scale;
        int expected;
    };
    // 2.5 becoming 2 and 3.5 becoming 4 together rule out both plain truncation and rounding
    // halves up. The scales 0.1, 0, -2 and NaN give no usable size, and the result must still be
    // one pixel wide and high.
    for (Case c : {Case{5, 0.5f, 2}, Case{7, 0.5f, 4}, Case{3, 1.0f, 3}, Case{4, 0.1f, 1}, Case{4, 0.0f, 1},
                   Case{4, -2.0f, 1}, Case{4, NAN, 1}}) {
        auto result = Util::ResizeTexture(*Numbered(c.size, c.size), Util::ImageFilterMode::Average, c.scale);
        EXPECT_EQ(result->width(), c.expected) << c.size << " x " << c.scale;
        EXPECT_EQ(result->height(), c.expected) << c.size << " x " << c.scale;
    }
}

TEST(IsTablet, NeedsADiagonalAbove9Point5AndAnAspectBelow2To1) {
    struct Case {
        int width;
        int height;
        float dpi;
        bool tablet;
    };
    // Dividing the pixel diagonal by 10 gives the dpi at which the screen measures ten inches, so
    // in the cases using it the size passes and the aspect alone decides.
    const float tenInch1600 = std::sqrt(1600.0f * 1600.0f + 2560.0f * 2560.0f) / 10.0f;
    const float tenInch1200 = std::sqrt(1200.0f * 1200.0f + 2400.0f * 2400.0f) / 10.0f;
    for (Case c : {
             Case{1600, 2560, tenInch1600, true},  // quotient 1
             Case{2560, 1600, tenInch1600, true},  // landscape is the same screen
             Case{1200, 2400, tenInch1200, false}, // quotient 2
             Case{1140, 1520, 200.0f, false},      // exactly 9.5 inches, 4:3
             Case{1536, 2048, 264.0f, true},       // 9.7 inches, 4:3
             Case{1080, 1920, 440.0f, false},      // a phone
             Case{1600, 2560, 0.0f, false},        // dpi unknown
             Case{0, 0, 160.0f, false},
         }) {
        // The 1140 x 1520 case has a diagonal of 1900 pixels, and 1900 / 200 is exactly 9.5, which
        // must not count as above the limit. Zero dpi and a zero size must give false rather than
        // a result from a division by zero.
        EXPECT_EQ(Util::IsTablet(c.width, c.height, c.dpi), c.tablet)
            << c.width << "x" << c.height << " @" << c.dpi;
    }
    // 608 and 456 form a right triangle with diagonal 760, and 760 / 64 = 11.875.
    EXPECT_FLOAT_EQ(Util::DeviceDiagonalSizeInInches(608, 456, 64.0f), 11.875f);
}

TEST(IsTablet, ReadsTheCurrentScreen) {
    Screen::SetResolution(1536, 2048);
    Screen::dpi = 264.0f;
    EXPECT_TRUE(Util::IsTablet());
    // Reset returns the shared screen to its defaults, which the last line expects to be 1080 x
    // 1920 at 420 dpi, about 5.2 inches. It also keeps the tablet size from reaching later tests.
    Screen::Reset();
    EXPECT_FALSE(Util::IsTablet());
    EXPECT_FLOAT_EQ(Util::DeviceDiagonalSizeInInches(), Util::DeviceDiagonalSizeInInches(1080, 1920, 420.0f));
}

// The wrap applies above 1 and not at 1: 0.5 + 0.5 stays 1.0, while 0.75 + 0.5 = 1.25 becomes
// 0.25. The 0.6 case needs a tolerance because 0.6 has no exact float value.
TEST(ColorUtil, InvertColorShiftsByHalfWithWrapAndMakesOpaque) {
    Color inverted = Util::InvertColor({0.25f, 0.5f, 0.75f, 0.3f});
    EXPECT_EQ(inverted, Color(0.75f, 1.0f, 0.25f, 1.0f));
    EXPECT_NEAR(Util::InvertColor({0.6f, 0, 1, 0}).r, 0.1f, 1e-6f);
    EXPECT_EQ(Util::InvertColor({0.6f, 0, 1, 0}).g, 0.5f);
    EXPECT_EQ(Util::InvertColor({0.6f, 0, 1, 0}).b, 0.5f);
}

TEST(ColorUtil, ColorApproximatlyMatchesOnlyTheSameBytes) {
    const Color base(Color32{12, 200, 0, 255});
    EXPECT_TRUE(Util::ColorApproximatly(base, Color(Color32{12, 200, 0, 255})));
    // The next float above the green value still rounds to byte 200, so it must match, whereas one
    // step of 1/255 below moves a channel to a neighbouring byte. The steps change one channel at
    // a time, so a channel left out of the comparison would be noticed.
    EXPECT_TRUE(Util::ColorApproximatly(base, {base.r, std::nextafter(base.g, 1.0f), base.b, base.a}));
    const float step = 1.0f / 255.0f;
    EXPECT_FALSE(Util::ColorApproximatly(base, {base.r + step, base.g, base.b, base.a}));
    EXPECT_FALSE(Util::ColorApproximatly(base, {base.r, base.g - step, base.b, base.a}));
    EXPECT_FALSE(Util::ColorApproximatly(base, {base.r, base.g, base.b + step, base.a}));
    EXPECT_FALSE(Util::ColorApproximatly(base, {base.r, base.g, base.b, base.a - step}));
}

// The tag tells records with the same index apart, which lets the test see which of the two sevens
// was found.
struct Indexed {
    int index;
    int tag;
};

TEST(Search, ReturnsTheFirstRecordWithTheIndexOrNone) {
    std::vector<Indexed> empty;
    EXPECT_EQ(Util::SearchTextRegion(empty, 1), nullptr);
    std::vector<Indexed> records{{3, 0}, {7, 1}, {7, 2}};
    ASSERT_NE(Util::SearchTextRegion(records, 7), nullptr);
    EXPECT_EQ(Util::SearchTextRegion(records, 7)->tag, 1);
    EXPECT_EQ(Util::SearchFinishedPieceInList(records, 3)->tag, 0);
    EXPECT_EQ(Util::SearchFinishedPieceInList(records, 4), nullptr);
}

class LoadingTest : public ::testing::Test {
protected:
    // PNG is lossless, so a test can compare what it loads with a fresh Numbered texture of the
    // same size.
    std::string WritePng(const std::string& name, int width, int height) {
        std::string path = folder.Path(name);
        File::WriteAllBytes(path, Numbered(width, height)->EncodeToPNG());
        return path;
    }

    TempFolder folder;
};

TEST_F(LoadingTest, SpriteFromPngBytesIsPointFilteredClampedWithACentredPivot) {
    std::vector<uint8_t> png = File::ReadAllBytes(WritePng("picture.png", 300, 200));
    auto sprite = Util::CreateSprite(png);
    ASSERT_TRUE(sprite->texture());
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 300, 200));
    // 300 x 200 pixels giving 3 x 2 world units means 100 pixels per unit.
    EXPECT_EQ(sprite->WorldSize(), Vector2(3, 2));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->extrude(), 1u);
    EXPECT_EQ(sprite->meshType(), SpriteMeshType::FullRect);
    EXPECT_EQ(sprite->texture()->filterMode, FilterMode::Point);
    EXPECT_EQ(sprite->texture()->wrapMode, TextureWrapMode::Clamp);
    // The far corner would differ if rows or columns were flipped or cut off on the way through
    // the file.
    EXPECT_EQ(sprite->texture()->GetPixel32(299, 199), Numbered(300, 200)->GetPixel32(299, 199));
}

TEST_F(LoadingTest, TexturesFromFilesDifferOnlyInTheFilter) {
    std::string path = WritePng("t.png", 5, 3);
    auto point = Util::LoadTexture(path);
    auto linear = Util::LoadLinearTexture(path);
    EXPECT_EQ(point->filterMode, FilterMode::Point);
    EXPECT_EQ(linear->filterMode, FilterMode::Bilinear);
    EXPECT_EQ(point->wrapMode, TextureWrapMode::Clamp);
    EXPECT_EQ(linear->wrapMode, TextureWrapMode::Clamp);
    EXPECT_EQ(point->GetPixels32(), Numbered(5, 3)->GetPixels32());
    EXPECT_EQ(linear->GetPixels32(), point->GetPixels32());
}

TEST_F(LoadingTest, SpriteFromATextureClampsItButKeepsItsFilter) {
    auto texture = Numbered(4, 2);
    texture->filterMode = FilterMode::Bilinear;
    auto sprite = Util::CreateSprite(texture);
    // The sprite shares the caller's texture instead of copying it, so the clamp is visible on the
    // object passed in.
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(texture->wrapMode, TextureWrapMode::Clamp);
    EXPECT_EQ(texture->filterMode, FilterMode::Bilinear);
}

TEST_F(LoadingTest, MissingFilesRaiseAndUndecodableBytesKeepThePlaceholder) {
    EXPECT_THROW(Util::LoadTexture(folder.Path("missing.png")), IOException);
    EXPECT_THROW(Util::CreateSprite(folder.Path("missing.png")), IOException);
    auto sprite = Util::CreateSprite(std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    // Bytes that do not decode raise nothing; the sprite then covers the 2 x 2 placeholder
    // texture.
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 2, 2));
    // Names with parent steps, a leading slash, a backslash or no characters at all must end in
    // the same exception as a missing file.
    for (const char* name : {"../secret", "/etc/passwd", "a/../../b", "", "a\\b"}) {
        EXPECT_THROW(Util::CreateSpriteFromResource(name), IOException) << name;
    }
}

TEST(VectorSprite, MaterialPicksTheGradientShaderForTexturedSprites) {
    // The shaders are registered under the names the material lookup is expected to choose
    // between; they need no passes, as nothing is drawn.
    Shader::Register(std::make_shared<const Shader>("Unlit/Vector", std::vector<Shader::Pass>{}));
    Shader::Register(std::make_shared<const Shader>("Unlit/VectorGradient", std::vector<Shader::Pass>{}));
    auto vector = Sprite::Create(nullptr, Rect(0, 0, 10, 10), {0.5f, 0.5f});
    auto textured = Util::CreateSprite(Numbered(2, 2));
    EXPECT_EQ(Util::MaterialForVectorSprite(*vector)->shader()->name(), "Unlit/Vector");
    EXPECT_EQ(Util::MaterialForVectorSprite(*textured)->shader()->name(), "Unlit/VectorGradient");
    // A weak pointer watches the texture without keeping it alive. A shared pointer held here
    // would make the expiry check below fail even when the sprite released it.
    std::weak_ptr<Texture2D> texture = textured->texture();
    Util::DestroyVectorSprite(textured);
    EXPECT_EQ(textured, nullptr);
    EXPECT_TRUE(texture.expired());
}

} // namespace
