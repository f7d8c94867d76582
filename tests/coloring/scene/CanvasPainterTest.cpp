#include <gtest/gtest.h>

#include "coloring/scene/CanvasPainter.h"

namespace {

constexpr int SIZE = 64;
const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};

// A 64 px canvas cut in two by a wall column at x = 32, uncolored; the line art is on the wall.
struct Sheet {
    Texture2D canvas{SIZE, SIZE};
    WallSet walls{SIZE};
    Sheet() {
        canvas.Fill({0, 0, 0, 0});
        for (int y = 0; y < SIZE; ++y) {
            walls.AddWall(y, 32);
            canvas.SetPixel32(32, y, {0, 0, 0, 255});
        }
    }
    Color At(int x, int y) const { return canvas.GetPixel(x, y); }
};

TEST(CanvasPainter, AFillAClearAndTheirUndoPaintBackWhatWasThere) {
    Sheet sheet;
    auto filled = CanvasPainter::Tap(sheet.canvas, sheet.walls, RED, {5, 5});
    ASSERT_TRUE(filled);
    EXPECT_FALSE(filled->cleared);
    EXPECT_EQ(sheet.At(20, 60), RED);
    EXPECT_EQ(sheet.At(40, 60), Color::clear()); // the other side of the wall

    auto recolored = CanvasPainter::Tap(sheet.canvas, sheet.walls, BLUE, {5, 5});
    ASSERT_TRUE(recolored);
    EXPECT_EQ(recolored->undoColor, RED);
    EXPECT_EQ(sheet.At(20, 60), BLUE);
    CanvasPainter::Undo(sheet.canvas, sheet.walls, *recolored);
    EXPECT_EQ(sheet.At(20, 60), RED);

    auto cleared = CanvasPainter::Tap(sheet.canvas, sheet.walls, RED, {5, 5});
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->cleared);
    EXPECT_EQ(cleared->undoColor, RED);
    EXPECT_EQ(sheet.At(20, 60), Color::clear());
    CanvasPainter::Undo(sheet.canvas, sheet.walls, *cleared);
    EXPECT_EQ(sheet.At(20, 60), RED);
}

TEST(CanvasPainter, TapsThatFillFewerThanTwoRowsOrFallOutsideRecordNothing) {
    Sheet sheet;
    WallSet none{SIZE}; // a picture without a wall map
    struct Case {
        const char* what;
        const WallSet* walls;
        Point at;
    } cases[] = {{"left of the canvas", &sheet.walls, {-1, 5}},
                 {"right of the canvas", &sheet.walls, {SIZE, 5}},
                 {"above the canvas", &sheet.walls, {5, SIZE}},
                 {"no wall set", &none, {5, 5}}};
    for (const Case& c : cases) {
        EXPECT_FALSE(CanvasPainter::Tap(sheet.canvas, *c.walls, RED, c.at)) << c.what;
        EXPECT_EQ(sheet.At(5, 5), Color::clear()) << c.what;
    }
}

TEST(CanvasPainter, TheEyedropperOffersWhiteForUncoloredAndClampsToTheCanvas) {
    Sheet sheet;
    EXPECT_EQ(CanvasPainter::PickAt(sheet.canvas, {5, 5}), Color::white());
    ASSERT_TRUE(CanvasPainter::Tap(sheet.canvas, sheet.walls, RED, {5, 5}));
    EXPECT_EQ(CanvasPainter::PickAt(sheet.canvas, {-40, 5}), RED);
    EXPECT_EQ(CanvasPainter::PickAt(sheet.canvas, {5, 1000}), RED);
}

} // namespace
