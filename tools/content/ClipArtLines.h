// From a picture of numbered shapes to line art: the pixels of each 4-connected run of one number are an
// area; runs thinner than a width are shared out among their nearest neighbours, areas under a size are
// merged into the neighbour they share the longest border with, and every border left between two areas
// becomes an anti-aliased line of the given width.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/LineArt.h"

class ClipArtLines {
public:
    // A pixel whose shape is not known (an edge the renderer blended): it takes a neighbour's number.
    static constexpr uint32_t UNKNOWN = 0xFFFFFFFFu;
    // A run whose mean width is under this many line widths is an outline or a stroke drawn as a shape:
    // its pixels go to the nearest runs that stay, so one line stands where it was.
    static constexpr double THIN_WIDTHS = 2.5;
    // A shape number with this bit was drawn near black, the artist's ink: outlines up to INK_WIDTHS
    // lines wide dissolve the same way.
    static constexpr uint32_t INK = 0x80000000u;
    static constexpr double INK_WIDTHS = 5;
    // Ink runs under this many line widths are details (fur, folds): they are also drawn as they are.
    static constexpr double INK_LINE_WIDTHS = 2;

    // labels: size * size, rows from the top; 0 is the ground around the drawing.
    static LineArt Draw(std::vector<uint32_t> labels, int size, double mergeArea, double lineWidth);
    // The area each pixel belongs to after merging (exposed for the tests).
    static std::vector<int> Areas(std::vector<uint32_t> labels, int size, double mergeArea, double thinWidth,
                                  int* count = nullptr, std::vector<bool>* inkLines = nullptr);
};
