#include <gtest/gtest.h>

#include "engine/core/Color.h"

namespace {

TEST(Color, HtmlFormsAndBasicNamesParse) {
    struct Case {
        const char* text;
        Color32 expected;
    } cases[] = {
        {"#000000", {0, 0, 0, 255}},       {"ff8000", {255, 128, 0, 255}},   {"#FF8000", {255, 128, 0, 255}},
        {"#ff800080", {255, 128, 0, 128}}, {"ff800080", {255, 128, 0, 128}}, {"#f80", {255, 136, 0, 255}},
        {"#ABC", {170, 187, 204, 255}},    {"red", {255, 0, 0, 255}},        {"Navy", {0, 0, 128, 255}},
        {"FUCHSIA", {255, 0, 255, 255}},   {"gray", {128, 128, 128, 255}},   {"aqua", {0, 255, 255, 255}},
        {"silver", {192, 192, 192, 255}},  {"olive", {128, 128, 0, 255}},    {"teal", {0, 128, 128, 255}},
    };
    for (const auto& c : cases) {
        Color color;
        ASSERT_TRUE(Color::TryParseHtml(c.text, color)) << c.text;
        EXPECT_EQ(color.ToColor32(), c.expected) << c.text;
    }
}

TEST(Color, OtherTextLeavesTheColorAlone) {
    for (const char* text : {"", "#", "f80", "#ff80", "#ff8000f", "#gg0000", "#ff 800", "reds", "re", "grey",
                             "not a color", "#red", "ff800080ff"}) {
        Color color = Color::white();
        EXPECT_FALSE(Color::TryParseHtml(text, color)) << text;
        EXPECT_EQ(color, Color::white()) << text;
    }
}

} // namespace
