// 4-connected labeling of the open pixels of a square mask, the same connectivity as the scanline fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class AreaLabels {
public:
    static constexpr int32_t NONE = -1;

    int size = 0;
    std::vector<int32_t> labels;   // per pixel (rows from the top): area number, or NONE on a wall
    std::vector<int64_t> areaSize; // pixels per area

    int Count() const { return static_cast<int>(areaSize.size()); }
    int32_t At(int x, int y) const { return labels[static_cast<size_t>(y) * size + x]; }

    // open[i] != 0 marks a pixel that a fill may cover.
    static AreaLabels Label(const std::vector<uint8_t>& open, int size);
};
