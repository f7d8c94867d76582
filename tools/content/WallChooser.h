// Chooses which pixels of a drawing are walls for the region fill.
//
// A pixel at least LOW_COVERAGE dark belongs to a line; lighter pixels are the areas (4-connected, as
// the fill spreads). Walls are only the line cores (HIGH_COVERAGE and darker) plus a one-pixel seam where
// the soft edges of two different areas meet inside a line. Every other line pixel is given to the
// nearest area, so a fill runs under the anti-aliased edge up to the middle of the line (no light halo),
// while the seam closes even lines too thin or too light to have a dark core (no leak). Open pockets
// smaller than MIN_AREA left over inside the lines are walled up: nobody could see or tap them.
#pragma once

#include <cstdint>
#include <vector>

#include "coloring/Walls.h"
#include "tools/content/AreaLabels.h"
#include "tools/content/LineArt.h"

class WallChooser {
public:
    static constexpr uint8_t LOW_COVERAGE = 64;   // about a quarter dark: part of a line
    static constexpr uint8_t HIGH_COVERAGE = 224; // color under it would not show
    static constexpr int MIN_AREA = 20;           // in pixels

    int size = 0;
    std::vector<uint8_t> wall; // per pixel, rows from the top: 1 = wall
    int lineAreas = 0;         // areas the drawing's lines enclose (the light pixels' components)
    int absorbedAreas = 0;     // drawn areas under MIN_AREA that were walled up

    bool IsWall(int x, int y) const { return wall[static_cast<size_t>(y) * size + x] != 0; }

    static WallChooser Choose(const LineArt& art);
    // The areas a fill sees: the 4-connected parts of the pixels that are not walls.
    AreaLabels Areas() const;
    // One element per texture row, 2047 (the top) first, every row present.
    Walls ToWalls() const;
};
