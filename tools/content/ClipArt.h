// Colored clip art turned into coloring-book line art.
//
// Every filled shape is repainted in a flat color of its own (no stroke, gradient, filter, mask or
// transparency; text, embedded images and unfilled strokes are left out) and rendered without
// anti-aliasing, so each pixel names the shape that shows there. The visible parts of the shapes are the
// areas; those too small to tap at the largest zoom are merged into the neighbour they share the longest
// border with, and the borders between what is left are drawn as black lines a fixed share of the
// picture wide. The drawing is cropped to its content with a margin.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "tools/content/LineArt.h"

class ClipArt {
public:
    // An area under this many pixels of a 2048 picture (about 35 x 35 before its lines) is merged: at
    // the largest zoom (8 x the resting half size) it would still be tappable, but it is only clutter.
    static constexpr int MERGE_AREA = 1200;
    static constexpr double LINE_SHARE = 1.0 / 230; // line width per picture side: 9 px at 2048
    static constexpr double MARGIN_SHARE = 0.05;    // free border around the cropped drawing
    static constexpr int VERSION = 1;               // part of the import cache key

    struct Meta {
        std::string title;
        std::string author;
    };

    // The SVG file's bytes in, line art of the given size out (errors name the file).
    static Result<LineArt> Import(const std::string& svgText, const std::string& name,
                                  int size = LineArt::DEFAULT_IMAGE_SIZE);
    // Title and author from the file's metadata (Dublin Core or the svg title), empty where absent.
    static Meta ReadMeta(const std::string& svgText);
    // The file rewritten with one flat color per filled shape: color k + 1 for the k-th shape; ink[k + 1]
    // tells whether that shape was near black.
    static Result<std::string> FlatShapes(const std::string& svgText, const std::string& name,
                                          std::vector<bool>* ink = nullptr);
};
