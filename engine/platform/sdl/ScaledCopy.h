// A scaled copy of part of an image drawn straight into a 32-bit frame, pixel for pixel what the
// software renderer gives when it scales the part into an image of the box's size (nearest or its
// linear filter) and blends that image over the frame; but only the visible part is computed, with
// no image in between, and the rows are shared by worker threads. A zoomed picture at 4K is two
// such layers over some eight million pixels a frame.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Color32.h"

class BandWorkers;

class ScaledCopy {
public:
    enum class Filter { Nearest, Linear };

    // RGBA pixels, rows from the bottom (a Texture2D's storage).
    struct Image {
        const Color32* pixels = nullptr;
        int width = 0;
        int height = 0;
    };
    // ARGB (or XRGB) words, rows from the top; pitch in words.
    struct Frame {
        uint32_t* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
    };

    // Below this many visible pixels one thread does the work: handing it out costs more.
    static constexpr int MIN_PIXELS_TO_SHARE = 1 << 16;

    // Prepares the copy of source (image pixels, rows counted from the top like the renderer's
    // copy) scaled to box (frame pixels) where it lies in visible, which must be inside both the
    // box and the frame; otherwise, or when empty, it draws nothing. blend: alpha-blended over the
    // frame as the renderer blends; otherwise the pixels replace it.
    ScaledCopy(const Image& image, SDL_Rect source, const Frame& frame, SDL_Rect box, SDL_Rect visible,
               Filter filter, bool blend);

    // The frame rows it draws: [FirstRow(), EndRow()).
    int FirstRow() const { return visible.y; }
    int EndRow() const { return visible.y + visible.h; }
    long Pixels() const { return static_cast<long>(visible.w) * visible.h; }
    uint32_t* FramePixels() const { return frame.pixels; }
    // Draws the rows of [begin, end) it has; scratch is working memory the caller keeps.
    void DrawRows(int begin, int end, std::vector<uint64_t>& scratch) const;
    // Draws all of it, shared with workers (may be null) when it is large.
    void Draw(BandWorkers* workers) const;
    static void Draw(const Image& image, SDL_Rect source, const Frame& frame, SDL_Rect box, SDL_Rect visible,
                     Filter filter, bool blend, BandWorkers* workers) {
        ScaledCopy(image, source, frame, box, visible, filter, blend).Draw(workers);
    }

    // Visible columns showing the same texel (nearest) or between the same two (linear).
    struct Run {
        int texel;
        int length;
    };
    struct Span {
        int left;
        int right;
        int start;
        int length;
    };

private:
    // Columns a texel covers from which the copy goes by runs: a few checks a run rather than one
    // a pixel, where at lower zooms four pixels a step go faster.
    static constexpr int LONG_RUN = 4;

    const Color32* SourceRow(int r) const;
    uint32_t* FrameRow(int y) const { return frame.pixels + static_cast<size_t>(y) * frame.pitch; }
    void NearestRows(int begin, int end) const;
    void LinearRows(int begin, int end, std::vector<uint64_t>& mixes) const;

    Image image;
    SDL_Rect source;
    Frame frame;
    SDL_Rect box;
    SDL_Rect visible{0, 0, 0, 0};
    Filter filter;
    bool blend;
    // For each visible column, made once: its texel (nearest), or its two texels and the weights
    // of the two in 16 bits each, the right one's high (linear); linear texels count from firstTexel.
    std::vector<int> lefts;
    std::vector<int> rights;
    std::vector<uint32_t> weights;
    std::vector<Run> runs;
    std::vector<Span> spans;
    bool byRuns = false;
    int firstTexel = 0;
    int texelCount = 0;
};
