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
    const auto* r0 = reinterpret_cast<const uint8_t*>(top);
    auto* out = reinterpret_cast<uint8_t*>(scratch);
    if (!bilinear) {
        for (int x = 0; x < outW; ++x) {
            scratch[x] = top[columns[x].first];
        }
        return scratch;
    }
    const auto* r1 = reinterpret_cast<const uint8_t*>(tex->Row(row.second));
    const uint32_t wy = row.weight;
    for (int x = 0; x < outW; ++x) {
        const Tap& c = columns[x];
        const uint8_t* a = r0 + 4 * c.first;
        const uint8_t* b = r0 + 4 * c.second;
        const uint8_t* d = r1 + 4 * c.first;
        const uint8_t* e = r1 + 4 * c.second;
        const uint32_t wx = c.weight;
        for (int ch = 0; ch < 4; ++ch) {
            uint32_t upper = a[ch] * (256 - wx) + b[ch] * wx;
            uint32_t lower = d[ch] * (256 - wx) + e[ch] * wx;
            out[4 * x + ch] = static_cast<uint8_t>((upper * (256 - wy) + lower * wy + 32768) >> 16);
        }
    }
    return scratch;
}
