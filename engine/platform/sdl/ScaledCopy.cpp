#include "engine/platform/sdl/ScaledCopy.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/graphics/BandWorkers.h"

namespace {

// The renderer's linear filter weighs two texels in 128ths.
constexpr int PRECISION = 7;
constexpr int WEIGHT_ONE = 1 << PRECISION;
constexpr int BANDS_PER_THREAD = 4;

uint32_t ToArgb(Color32 c) {
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// The renderer's blend of an ARGB pixel over the frame: each channel s * a / 256 + d * (255 - a) / 256,
// both rounded down, alpha weighed 255; a clear pixel leaves the frame, an opaque one replaces it.
uint32_t Blend(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    const uint32_t na = 255 - a;
    const uint32_t rb = ((((s & 0xff00ff) * a) >> 8) & 0xff00ff) + ((((d & 0xff00ff) * na) >> 8) & 0xff00ff);
    const uint32_t g = ((((s >> 8) & 0xff) * a) >> 8) + ((((d >> 8) & 0xff) * na) >> 8);
    const uint32_t alpha = ((a * 255) >> 8) + (((d >> 24) * na) >> 8);
    return (alpha << 24) | rb | (g << 8);
}

// Output pixel i of the linear filter along one axis: texels first and second, second weighing
// weight 128ths. The renderer starts half a step in (rounded to match other scalers) and clamps
// at both ends, where both texels are the edge one.
struct LinearTap {
    int first;
    int second;
    int weight;
};

class LinearAxis {
public:
    LinearAxis(int sourceCount, int destCount) : count(sourceCount) {
        step =
            static_cast<int>((static_cast<uint32_t>(sourceCount) << 16) / static_cast<uint32_t>(destCount));
        start = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    }
    LinearTap At(int i) const {
        const int64_t fp = start + static_cast<int64_t>(i) * step;
        if (fp < 0)
            return {0, 0, 0};
        const int index = static_cast<int>(fp >> 16);
        if (index > count - 2)
            return {count - 1, count - 1, 0};
        return {index, index + 1, static_cast<int>((fp >> (16 - PRECISION)) & (WEIGHT_ONE - 1))};
    }

private:
    int count;
    int step;
    int start;
};

// Output pixel i of nearest sampling: the texel under the pixel's middle, in 16.16 steps.
class NearestAxis {
public:
    NearestAxis(int sourceCount, int destCount)
        : step((static_cast<uint32_t>(sourceCount) << 16) / static_cast<uint32_t>(destCount)) {}
    int At(int i) const { return static_cast<int>((step / 2 + static_cast<uint32_t>(i) * step) >> 16); }

private:
    uint32_t step;
};

struct Job {
    const ScaledCopy::Image& image;
    SDL_Rect source;
    const ScaledCopy::Frame& frame;
    SDL_Rect box;
    SDL_Rect visible;
    bool blend;

    // Texel row r of the source, counted from its top.
    const Color32* SourceRow(int r) const {
        return image.pixels + static_cast<size_t>(image.height - 1 - (source.y + r)) * image.width + source.x;
    }
    uint32_t* FrameRow(int y) const { return frame.pixels + static_cast<size_t>(y) * frame.pitch; }
};

// A run of visible columns showing the same texel column.
struct Run {
    int texel;
    int length;
};

void NearestRows(const Job& job, const std::vector<Run>& runs, int rowBegin, int rowEnd) {
    const NearestAxis rows(job.source.h, job.box.h);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const Color32* texels = job.SourceRow(rows.At(y - job.box.y));
        uint32_t* out = job.FrameRow(y) + job.visible.x;
        for (const Run& run : runs) {
            const uint32_t p = ToArgb(texels[run.texel]);
            const uint32_t a = p >> 24;
            if (!job.blend || a == 255)
                std::fill(out, out + run.length, p);
            else if (a != 0) {
                for (int i = 0; i < run.length; ++i)
                    out[i] = Blend(p, out[i]);
            }
            out += run.length;
        }
    }
}

// Texel columns' vertical mixes for a row, channels in 16 bits each of two 32-bit lanes:
// blue and red in one word, green and alpha in the other, so one multiply weighs two channels.
struct Mixes {
    std::vector<uint64_t> blueRed;
    std::vector<uint64_t> greenAlpha;
};

void LinearRows(const Job& job, const std::vector<LinearTap>& columns, int firstTexel, int lastTexel,
                int rowBegin, int rowEnd) {
    const LinearAxis rows(job.source.h, job.box.h);
    Mixes mixes;
    const size_t texels = static_cast<size_t>(lastTexel - firstTexel + 1);
    mixes.blueRed.resize(texels);
    mixes.greenAlpha.resize(texels);
    LinearTap previous{-1, -1, -1};
    for (int y = rowBegin; y < rowEnd; ++y) {
        const LinearTap tap = rows.At(y - job.box.y);
        if (tap.first != previous.first || tap.second != previous.second || tap.weight != previous.weight) {
            previous = tap;
            const Color32* top = job.SourceRow(tap.first) + firstTexel;
            const Color32* bottom = job.SourceRow(tap.second) + firstTexel;
            const uint64_t wTop = static_cast<uint64_t>(WEIGHT_ONE - tap.weight), wBottom = tap.weight;
            for (size_t i = 0; i < texels; ++i) {
                const Color32 t = top[i], b = bottom[i];
                mixes.blueRed[i] = (t.b * wTop + b.b * wBottom) | ((t.r * wTop + b.r * wBottom) << 32);
                mixes.greenAlpha[i] = (t.g * wTop + b.g * wBottom) | ((t.a * wTop + b.a * wBottom) << 32);
            }
        }
        uint32_t* out = job.FrameRow(y) + job.visible.x;
        for (int x = 0; x < job.visible.w; ++x) {
            const LinearTap& c = columns[static_cast<size_t>(x)];
            const size_t left = static_cast<size_t>(c.first - firstTexel);
            const size_t right = static_cast<size_t>(c.second - firstTexel);
            const uint64_t gaLeft = mixes.greenAlpha[left], gaRight = mixes.greenAlpha[right];
            // Both clear: the mix is clear, and blending it changes nothing.
            if (job.blend && ((gaLeft | gaRight) >> 32) == 0)
                continue;
            const uint64_t wLeft = static_cast<uint64_t>(WEIGHT_ONE - c.weight), wRight = c.weight;
            const uint64_t br = mixes.blueRed[left] * wLeft + mixes.blueRed[right] * wRight;
            const uint64_t ga = gaLeft * wLeft + gaRight * wRight;
            const uint32_t p =
                static_cast<uint32_t>((((ga >> 46) & 0xff) << 24) | (((br >> 46) & 0xff) << 16) |
                                      (((ga >> 14) & 0xff) << 8) | ((br >> 14) & 0xff));
            out[x] = job.blend ? Blend(p, out[x]) : p;
        }
    }
}

bool Inside(SDL_Rect inner, SDL_Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

void ScaledCopy::Draw(const Image& image, SDL_Rect source, const Frame& frame, SDL_Rect box, SDL_Rect visible,
                      Filter filter, bool blend, BandWorkers* workers) {
    if (!image.pixels || !frame.pixels || source.w <= 0 || source.h <= 0 || box.w <= 0 || box.h <= 0 ||
        visible.w <= 0 || visible.h <= 0)
        return;
    if (!Inside(source, {0, 0, image.width, image.height}) || !Inside(visible, box) ||
        !Inside(visible, {0, 0, frame.width, frame.height}))
        return;
    const Job job{image, source, frame, box, visible, blend};
    std::function<void(int, int)> rows;
    std::vector<Run> runs;
    std::vector<LinearTap> columns;
    int firstTexel = 0, lastTexel = 0;
    if (filter == Filter::Nearest) {
        const NearestAxis axis(source.w, box.w);
        for (int x = visible.x; x < visible.x + visible.w; ++x) {
            const int texel = axis.At(x - box.x);
            if (!runs.empty() && runs.back().texel == texel)
                ++runs.back().length;
            else
                runs.push_back({texel, 1});
        }
        rows = [&](int begin, int end) { NearestRows(job, runs, begin, end); };
    } else {
        const LinearAxis axis(source.w, box.w);
        columns.reserve(static_cast<size_t>(visible.w));
        for (int x = visible.x; x < visible.x + visible.w; ++x)
            columns.push_back(axis.At(x - box.x));
        firstTexel = columns.front().first;
        lastTexel = columns.back().second;
        rows = [&](int begin, int end) { LinearRows(job, columns, firstTexel, lastTexel, begin, end); };
    }
    const long pixels = static_cast<long>(visible.w) * visible.h;
    if (!workers || pixels < MIN_PIXELS_TO_SHARE) {
        rows(visible.y, visible.y + visible.h);
        return;
    }
    const int bands = std::min(visible.h, workers->ThreadCount() * BANDS_PER_THREAD);
    workers->Run(bands, [&](int band) {
        const int begin = visible.y + static_cast<int>(static_cast<long>(visible.h) * band / bands);
        const int end = visible.y + static_cast<int>(static_cast<long>(visible.h) * (band + 1) / bands);
        rows(begin, end);
    });
}
