#include "engine/graphics/TextureSampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) {
        return std::clamp(v, 0, size - 1);
    }
    int m = v % size;
    return m < 0 ? m + size : m;
}
// Blends two texels by weight / 256 of b, two channels per multiply: each channel times at most
// 256 stays within its 16-bit lane.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t weight) {
    constexpr uint32_t LANES = 0x00FF00FFu;
    constexpr uint32_t ROUND = 0x00800080u;
    const uint32_t keep = 256 - weight;
    uint32_t redBlue = (((a & LANES) * keep + (b & LANES) * weight + ROUND) >> 8) & LANES;
    uint32_t greenAlpha = (((a >> 8) & LANES) * keep + ((b >> 8) & LANES) * weight + ROUND) & ~LANES;
    return redBlue | greenAlpha;
}
} // namespace

TextureSampler::TextureSampler(const Texture2D* texture, int outputWidth, int outputHeight)
    : tex(texture), outW(outputWidth), outH(outputHeight) {
    if (!tex) {
        return;
    }
    inPlace = tex->width() == outW && tex->height() == outH;
    bilinear = tex->filterMode == FilterMode::Bilinear;
    if (!inPlace) {
        columns.reserve(outW);
        for (int x = 0; x < outW; ++x) {
            columns.push_back(MakeTap(x, outW, tex->width()));
        }
    }
}

TextureSampler::Tap TextureSampler::MakeTap(int i, int outputSize, int textureSize) const {
    float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(outputSize);
    if (!bilinear) {
        int t = std::clamp(static_cast<int>(std::floor(u * textureSize)), 0, textureSize - 1);
        return {t, t, 0};
    }
    float f = u * textureSize - 0.5f;
    float fl = std::floor(f);
    int first = static_cast<int>(fl);
    auto weight = static_cast<uint32_t>(std::lround((f - fl) * 256.0f));
    int second = first + 1;
    if (weight == 256) {
        first = second;
        weight = 0;
    }
    return {Wrap(first, textureSize, tex->wrapMode), Wrap(second, textureSize, tex->wrapMode), weight};
}

const Color32* TextureSampler::SampleRow(int y, Color32* scratch) const {
    if (!tex) {
        std::memset(static_cast<void*>(scratch), 0, sizeof(Color32) * outW);
        return scratch;
    }
    if (inPlace) {
        return tex->Row(y);
    }
    Tap row = MakeTap(y, outH, tex->height());
    const Color32* top = tex->Row(row.first);
    if (!bilinear) {
        for (int x = 0; x < outW; ++x) {
            scratch[x] = top[columns[x].first];
        }
        return scratch;
    }
    // Rows first: one blend per texel of the row, contiguous and vectorised, leaves one blend per
    // sample across, where the scattered reads are.
    const auto* upper = reinterpret_cast<const uint32_t*>(top);
    const auto* blended = upper;
    if (row.weight != 0) {
        const auto* lower = reinterpret_cast<const uint32_t*>(tex->Row(row.second));
        const int width = tex->width();
        rowBlend.resize(width);
        uint32_t* __restrict dst = rowBlend.data();
        const uint32_t wy = row.weight;
        for (int x = 0; x < width; ++x) {
            dst[x] = Lerp(upper[x], lower[x], wy);
        }
        blended = dst;
    }
    auto* out = reinterpret_cast<uint32_t*>(scratch);
    for (int x = 0; x < outW; ++x) {
        const Tap& c = columns[x];
        out[x] = Lerp(blended[c.first], blended[c.second], c.weight);
    }
    return scratch;
}
