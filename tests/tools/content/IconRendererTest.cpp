#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/ImageCodec.h"
#include "tools/content/IconRenderer.h"

namespace {

// A black square over the upper-left quarter of a 16 x 16 view box.
const std::string QUARTER = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
  <rect x="0" y="0" width="8" height="8" fill="#000"/></svg>)";

TEST(IconRenderer, DrawingBecomesAWhiteMaskTheRightWayUp) {
    auto png = IconRenderer::RenderPng(QUARTER, "quarter.svg", 32);
    ASSERT_TRUE(png.ok()) << png.error();
    auto image = ImageCodec::DecodePng(png->data(), png->size());
    ASSERT_TRUE(image.ok()) << image.error();
    ASSERT_EQ(image->width, 32);
    ASSERT_EQ(image->height, 32);
    // Rows from the bottom: the drawn upper-left quarter is at high rows, low columns.
    auto at = [&](int x, int yFromBottom) {
        return image->pixels[static_cast<size_t>(yFromBottom) * 32 + x];
    };
    EXPECT_EQ(at(3, 28), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(at(28, 28).a, 0);
    EXPECT_EQ(at(3, 3).a, 0);
    EXPECT_EQ(at(28, 3).a, 0);
}

TEST(IconRenderer, RefusesWhatIsNoIcon) {
    struct Case {
        std::string svg;
        int size;
    };
    const Case cases[] = {
        {"not an svg", 32},
        {QUARTER, 0},
        {QUARTER, IconRenderer::MAX_ICON_SIZE + 1},
        {QUARTER + std::string(IconRenderer::MAX_SVG_BYTES, ' '), 32},
    };
    for (const Case& c : cases) {
        auto png = IconRenderer::RenderPng(c.svg, "bad.svg", c.size);
        ASSERT_FALSE(png.ok()) << c.size;
        EXPECT_NE(png.error().find("bad.svg"), std::string::npos) << png.error();
    }
}

} // namespace
