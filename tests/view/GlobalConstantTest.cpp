#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "view/GlobalConstant.h"

namespace {

Color Rgb(int r, int g, int b) {
    return Color(Color32(uint8_t(r), uint8_t(g), uint8_t(b), 255));
}

// Cells copied by hand from the palette sheet, one or two per table, ends included.
TEST(GlobalConstant, TablesHoldTheListedShades) {
    struct Cell {
        int base, shade;
        Color expected;
    };
    const Cell cells[] = {
        {0, 0, Rgb(0xFF, 0xFF, 0xFF)}, {0, 9, Rgb(0xBE, 0xB8, 0xBC)}, {1, 0, Rgb(0x2D, 0x15, 0x0B)},
        {1, 4, Rgb(0x76, 0x4C, 0x24)}, {2, 5, Rgb(0xF1, 0x5A, 0x25)}, {3, 3, Rgb(0xFD, 0xEE, 0x20)},
        {3, 4, Rgb(0xFF, 0xFF, 0x00)}, {4, 9, Rgb(0x23, 0xB4, 0x74)}, {5, 1, Rgb(0x01, 0xA7, 0xFF)},
        {6, 0, Rgb(0x0F, 0x00, 0x2B)}, {6, 7, Rgb(0x41, 0x75, 0xD8)}, {7, 6, Rgb(0x5C, 0x17, 0xA8)},
        {8, 8, Rgb(0xFF, 0x74, 0xBF)}, {9, 3, Rgb(0xD6, 0x13, 0x00)}, {9, 9, Rgb(0xFF, 0xBF, 0xB3)},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(GlobalConstant::GetColorsByIndex(c.base)[c.shade], c.expected) << c.base << "/" << c.shade;
    }
    EXPECT_EQ(GlobalConstant::BaseColors[1], Rgb(0xA5, 0x2A, 0x2A));
    EXPECT_EQ(GlobalConstant::BaseColors[3], Rgb(0xFF, 0xEB, 0x04));
    EXPECT_EQ(GlobalConstant::BaseColors[7], Rgb(0x80, 0x00, 0x80));
}

TEST(GlobalConstant, ShadesAreOpaqueDistinctAndShadeFourIsTheBaseButForBrownAndYellow) {
    std::set<std::tuple<float, float, float>> seen;
    for (int b = 0; b < 10; ++b) {
        const auto& table = GlobalConstant::GetColorsByIndex(b);
        for (const Color& c : table) {
            EXPECT_EQ(c.a, 1.0f);
            EXPECT_TRUE(seen.insert({c.r, c.g, c.b}).second) << "repeated shade in table " << b;
        }
        EXPECT_EQ(table[4] == GlobalConstant::BaseColors[b], b != 1 && b != 3) << b;
    }
}

TEST(GlobalConstant, IndexesOutsideTheTablesSelectTheSharedGreenTable) {
    EXPECT_EQ(&GlobalConstant::GetColorsByIndex(-1), &GlobalConstant::GreenColors);
    EXPECT_EQ(&GlobalConstant::GetColorsByIndex(12), &GlobalConstant::GreenColors);
    EXPECT_EQ(&GlobalConstant::GetColorsByIndex(2), &GlobalConstant::OrgangeColors);
    EXPECT_EQ(&GlobalConstant::GetColorsByIndex(9), &GlobalConstant::RedColors);
}

} // namespace
