// Large opaque fills and scaled images for the software renderer's frame, gathered while they
// come one after another and then drawn together: each few rows go through all of them while they
// are in the cache, so a zoomed picture's background, paper, colors and line art cost one pass over
// the frame's memory instead of one each. The rows are shared by worker threads.
#pragma once

#include <optional>
#include <vector>

#include "engine/platform/sdl/ScaledCopy.h"

class BandWorkers;

class FrameLayers {
public:
    // rect (inside the frame) set to pixel.
    void AddFill(const ScaledCopy::Frame& frame, SDL_Rect rect, uint32_t pixel);
    void AddCopy(ScaledCopy copy);
    bool Empty() const { return layers.empty(); }
    // Draws the layers in the order they came, then forgets them; workers may be null.
    void Draw(BandWorkers* workers);
    void Clear() { layers.clear(); }

private:
    // Rows drawn through every layer before the next: a few rows of a 4K frame stay in the cache.
    static constexpr int ROWS_AT_A_TIME = 8;
    static constexpr int BANDS_PER_THREAD = 4;

    struct Layer {
        std::optional<ScaledCopy> copy; // or a fill
        ScaledCopy::Frame frame;
        SDL_Rect rect;
        uint32_t pixel;
        int FirstRow() const { return copy ? copy->FirstRow() : rect.y; }
        int EndRow() const { return copy ? copy->EndRow() : rect.y + rect.h; }
    };
    void DrawRows(int begin, int end, std::vector<uint64_t>& scratch) const;

    std::vector<Layer> layers;
};
