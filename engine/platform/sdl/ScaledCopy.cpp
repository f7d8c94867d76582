#include "engine/platform/sdl/ScaledCopy.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Blend for four pixels at once, the same arithmetic in 16-bit lanes.
__m128i Blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    // Each pixel's alpha in its four 16-bit lanes; the source's own alpha lane weighs 255.
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colorLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i full = _mm_set1_epi16(255);
    auto half = [&](__m128i s16, __m128i d16, __m128i a16) {
        const __m128i weight = _mm_or_si128(_mm_and_si128(a16, colorLanes), alphaLane);
        const __m128i rest = _mm_sub_epi16(full, a16);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, weight), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, rest), 8));
    };
    const __m128i low =
        half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs, pairs));
    const __m128i high =
        half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs, pairs));
    const __m128i mixed = _mm_packus_epi16(low, high);
    return _mm_or_si128(
        _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), mixed), _mm_and_si128(clear, d)),
        _mm_and_si128(opaque, s));
}
#endif

// Blends one pixel over length pixels of the frame.
void BlendRun(uint32_t p, uint32_t* out, int length) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(p));
    for (; i + 4 <= length; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(at, Blend4(s, _mm_loadu_si128(at)));
    }
#endif
    for (; i < length; ++i)
        out[i] = Blend(p, out[i]);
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

// A texel's four channels in 16 bits each, blue lowest, as weighed by the vertical filter: up to
// 255 x 128.
using Mix = uint64_t;

// A pixel between two vertical mixes, the right one weighing wRight 128ths.
uint32_t MixPixel(Mix left, Mix right, uint32_t wRight) {
    const uint64_t wLeft = WEIGHT_ONE - wRight;
    // Two channels to a word, in 32-bit lanes: one multiply weighs both.
    auto spread = [](Mix m, int first) {
        return ((m >> first) & 0xffff) | (((m >> (first + 32)) & 0xffff) << 32);
    };
    const uint64_t br = spread(left, 0) * wLeft + spread(right, 0) * wRight;
    const uint64_t ga = spread(left, 16) * wLeft + spread(right, 16) * wRight;
    return static_cast<uint32_t>((((ga >> 46) & 0xff) << 24) | (((br >> 46) & 0xff) << 16) |
                                 (((ga >> 14) & 0xff) << 8) | ((br >> 14) & 0xff));
}

// The pixels of a span between the texels' mixes left and right, blended or copied into out.
void MixSpan(Mix left, Mix right, const uint32_t* weights, uint32_t* out, int length, bool blend) {
    int x = 0;
#if defined(__SSE2__)
    // Left and right channels side by side: one multiply-add per pixel weighs both.
    const __m128i pair = _mm_unpacklo_epi16(_mm_cvtsi64_si128(static_cast<long long>(left)),
                                            _mm_cvtsi64_si128(static_cast<long long>(right)));
    auto weigh = [&](int i) {
        return _mm_srli_epi32(_mm_madd_epi16(pair, _mm_set1_epi32(static_cast<int>(weights[i]))),
                              2 * PRECISION);
    };
    for (; x + 4 <= length; x += 4) {
        __m128i pixels = _mm_packus_epi16(_mm_packs_epi32(weigh(x), weigh(x + 1)),
                                          _mm_packs_epi32(weigh(x + 2), weigh(x + 3)));
        auto* at = reinterpret_cast<__m128i*>(out + x);
        if (blend)
            pixels = Blend4(pixels, _mm_loadu_si128(at));
        _mm_storeu_si128(at, pixels);
    }
#endif
    for (; x < length; ++x) {
        const uint32_t p = MixPixel(left, right, weights[x] >> 16);
        out[x] = blend ? Blend(p, out[x]) : p;
    }
}

// The vertical mixes of count texels from two rows, the bottom one weighing wBottom 128ths.
void MixRows(const Color32* top, const Color32* bottom, int wBottom, Mix* out, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightTop = _mm_set1_epi16(static_cast<short>(WEIGHT_ONE - wBottom));
    const __m128i weightBottom = _mm_set1_epi16(static_cast<short>(wBottom));
    // Two texels at a time: bytes r, g, b, a widened, weighed, and put in the order b, g, r, a.
    for (; i + 2 <= count; i += 2) {
        const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + i)), zero);
        const __m128i b =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + i)), zero);
        __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(t, weightTop), _mm_mullo_epi16(b, weightBottom));
        mixed =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(mixed, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
    }
#endif
    const uint64_t wTop = static_cast<uint64_t>(WEIGHT_ONE - wBottom), wB = static_cast<uint64_t>(wBottom);
    for (; i < count; ++i) {
        const Color32 t = top[i], b = bottom[i];
        out[i] = (t.b * wTop + b.b * wB) | ((t.g * wTop + b.g * wB) << 16) | ((t.r * wTop + b.r * wB) << 32) |
                 ((t.a * wTop + b.a * wB) << 48);
    }
}

bool Inside(SDL_Rect inner, SDL_Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

ScaledCopy::ScaledCopy(const Image& image, SDL_Rect source, const Frame& frame, SDL_Rect box,
                       SDL_Rect visible, Filter filter, bool blend)
    : image(image), source(source), frame(frame), box(box), filter(filter), blend(blend) {
    if (!image.pixels || !frame.pixels || source.w <= 0 || source.h <= 0 || box.w <= 0 || box.h <= 0 ||
        visible.w <= 0 || visible.h <= 0 || !Inside(source, {0, 0, image.width, image.height}) ||
        !Inside(visible, box) || !Inside(visible, {0, 0, frame.width, frame.height}))
        return; // nothing visible
    this->visible = visible;
    if (filter == Filter::Nearest) {
        const NearestAxis axis(source.w, box.w);
        lefts.resize(static_cast<size_t>(visible.w));
        for (int x = 0; x < visible.w; ++x) {
            const int texel = axis.At(visible.x - box.x + x);
            lefts[static_cast<size_t>(x)] = texel;
            if (!runs.empty() && runs.back().texel == texel)
                ++runs.back().length;
            else
                runs.push_back({texel, 1});
        }
        byRuns = visible.w >= LONG_RUN * static_cast<int>(runs.size());
        return;
    }
    const LinearAxis axis(source.w, box.w);
    firstTexel = axis.At(visible.x - box.x).first;
    for (int x = 0; x < visible.w; ++x) {
        const LinearTap tap = axis.At(visible.x - box.x + x);
        const int left = tap.first - firstTexel, right = tap.second - firstTexel;
        lefts.push_back(left);
        rights.push_back(right);
        if (spans.empty() || spans.back().left != left || spans.back().right != right)
            spans.push_back({left, right, x, 0});
        ++spans.back().length;
        weights.push_back((static_cast<uint32_t>(tap.weight) << 16) |
                          static_cast<uint32_t>(WEIGHT_ONE - tap.weight));
        texelCount = tap.second - firstTexel + 1;
    }
    byRuns = visible.w >= LONG_RUN * static_cast<int>(spans.size());
}

const Color32* ScaledCopy::SourceRow(int r) const {
    return image.pixels + static_cast<size_t>(image.height - 1 - (source.y + r)) * image.width + source.x;
}

void ScaledCopy::NearestRows(int begin, int end) const {
    const NearestAxis rows(source.h, box.h);
    const int* texel = lefts.data();
    for (int y = begin; y < end; ++y) {
        const Color32* texels = SourceRow(rows.At(y - box.y));
        uint32_t* out = FrameRow(y) + visible.x;
        if (byRuns) {
            for (const Run& run : runs) {
                const uint32_t p = ToArgb(texels[run.texel]);
                const uint32_t a = p >> 24;
                if (!blend || a == 255)
                    std::fill(out, out + run.length, p);
                else if (a != 0)
                    BlendRun(p, out, run.length);
                out += run.length;
            }
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= visible.w; x += 4) {
            const uint32_t p0 = ToArgb(texels[texel[x]]), p1 = ToArgb(texels[texel[x + 1]]);
            const uint32_t p2 = ToArgb(texels[texel[x + 2]]), p3 = ToArgb(texels[texel[x + 3]]);
            // All clear: blending changes nothing; all opaque: the pixels replace the frame's.
            if (blend && ((p0 | p1 | p2 | p3) >> 24) == 0)
                continue;
            __m128i pixels = _mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1),
                                           static_cast<int>(p0));
            auto* at = reinterpret_cast<__m128i*>(out + x);
            if (blend && ((p0 & p1 & p2 & p3) >> 24) != 255)
                pixels = Blend4(pixels, _mm_loadu_si128(at));
            _mm_storeu_si128(at, pixels);
        }
#endif
        for (; x < visible.w; ++x) {
            const uint32_t p = ToArgb(texels[texel[x]]);
            out[x] = blend ? Blend(p, out[x]) : p;
        }
    }
}

void ScaledCopy::LinearRows(int begin, int end, std::vector<uint64_t>& mixes) const {
    const LinearAxis rows(source.h, box.h);
    mixes.resize(static_cast<size_t>(texelCount));
    const Mix* mix = mixes.data();
    const int *left = lefts.data(), *right = rights.data();
    const uint32_t* weight = weights.data();
    LinearTap previous{-1, -1, -1};
    for (int y = begin; y < end; ++y) {
        const LinearTap tap = rows.At(y - box.y);
        if (tap.first != previous.first || tap.second != previous.second || tap.weight != previous.weight) {
            previous = tap;
            MixRows(SourceRow(tap.first) + firstTexel, SourceRow(tap.second) + firstTexel, tap.weight,
                    mixes.data(), mixes.size());
        }
        uint32_t* out = FrameRow(y) + visible.x;
        if (byRuns) {
            for (const Span& span : spans) {
                const Mix l = mix[span.left], r = mix[span.right];
                // Both clear: the pixels are clear, and blending them changes nothing.
                if (blend && ((l | r) >> 48) == 0)
                    continue;
                MixSpan(l, r, weight + span.start, out + span.start, span.length, blend);
            }
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= visible.w; x += 4) {
            const Mix l0 = mix[left[x]], r0 = mix[right[x]], l1 = mix[left[x + 1]], r1 = mix[right[x + 1]];
            const Mix l2 = mix[left[x + 2]], r2 = mix[right[x + 2]], l3 = mix[left[x + 3]],
                      r3 = mix[right[x + 3]];
            // All clear: the pixels are clear, and blending them changes nothing.
            if (blend && ((l0 | r0 | l1 | r1 | l2 | r2 | l3 | r3) >> 48) == 0)
                continue;
            // Left and right channels side by side: one multiply-add weighs both.
            auto weigh = [&](Mix l, Mix r, int i) {
                const __m128i pair = _mm_unpacklo_epi16(_mm_cvtsi64_si128(static_cast<long long>(l)),
                                                        _mm_cvtsi64_si128(static_cast<long long>(r)));
                return _mm_srli_epi32(_mm_madd_epi16(pair, _mm_set1_epi32(static_cast<int>(weight[x + i]))),
                                      2 * PRECISION);
            };
            __m128i pixels = _mm_packus_epi16(_mm_packs_epi32(weigh(l0, r0, 0), weigh(l1, r1, 1)),
                                              _mm_packs_epi32(weigh(l2, r2, 2), weigh(l3, r3, 3)));
            auto* at = reinterpret_cast<__m128i*>(out + x);
            if (blend)
                pixels = Blend4(pixels, _mm_loadu_si128(at));
            _mm_storeu_si128(at, pixels);
        }
#endif
        for (; x < visible.w; ++x) {
            const uint32_t p = MixPixel(mix[left[x]], mix[right[x]], weight[x] >> 16);
            out[x] = blend ? Blend(p, out[x]) : p;
        }
    }
}

void ScaledCopy::DrawRows(int begin, int end, std::vector<uint64_t>& scratch) const {
    begin = std::max(begin, FirstRow());
    end = std::min(end, EndRow());
    if (begin >= end)
        return;
    if (filter == Filter::Nearest)
        NearestRows(begin, end);
    else
        LinearRows(begin, end, scratch);
}

void ScaledCopy::Draw(BandWorkers* workers) const {
    std::vector<uint64_t> scratch;
    if (!workers || Pixels() < MIN_PIXELS_TO_SHARE) {
        DrawRows(FirstRow(), EndRow(), scratch);
        return;
    }
    const int bands = std::min(visible.h, workers->ThreadCount() * BANDS_PER_THREAD);
    workers->Run(bands, [this, bands](int band) {
        std::vector<uint64_t> mixes;
        DrawRows(visible.y + static_cast<int>(static_cast<long>(visible.h) * band / bands),
                 visible.y + static_cast<int>(static_cast<long>(visible.h) * (band + 1) / bands), mixes);
    });
}
