// A line-art picture drawn in code for the demo while no content is bundled: a frame, circles and
// rectangles as black lines on a transparent image, with the wall set of exactly those line pixels.
#pragma once

#include <memory>

#include "coloring/WallSet.h"
#include "engine/graphics/Texture2D.h"

struct DemoLineArt {
    static constexpr int SIZE = 1024;    // pixels per side
    static constexpr int LINE_WIDTH = 8; // pixels

    std::shared_ptr<Texture2D> lineArt;
    WallSet walls{SIZE};

    static DemoLineArt Create(int size = SIZE);
};
