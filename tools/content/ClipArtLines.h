// From a picture of numbered shapes to line art: the pixels of each 4-connected run of one number are an
// area, areas under a size or thinner than a width are merged into the neighbour they share the longest border with, and every
// border left between two areas becomes an anti-aliased line of the given width.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/LineArt.h"

class ClipArtLines {
public:
    // A pixel whose shape is not known (an edge the renderer blended): it takes a neighbour's number.
    static constexpr uint32_t UNKNOWN = 0xFFFFFFFFu;
    // An area whose mean width is under this many line widths is merged too: little color would show.
    static constexpr double THIN_WIDTHS = 1.5;
    // A shape number with this bit was drawn near black: the artist's ink. Where it is thinner than
    // INK_WIDTHS lines it was an outline, and it is merged so that one line stands for it.
    static constexpr uint32_t INK = 0x80000000u;
    static constexpr double INK_WIDTHS = 3;

    // labels: size * size, rows from the top; 0 is the ground around the drawing.
    static LineArt Draw(std::vector<uint32_t> labels, int size, double mergeArea, double lineWidth);
    // The area each pixel belongs to after merging (exposed for the tests).
    static std::vector<int> Areas(std::vector<uint32_t> labels, int size, double mergeArea, double thinWidth,
                                  int* count = nullptr);
};
