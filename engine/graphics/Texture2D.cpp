#include "engine/graphics/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/graphics/ImageCodec.h"

namespace {
uint64_t NextInstanceId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

int WrapCoord(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) {
        return std::clamp(v, 0, size - 1);
    }
    int m = v % size;
    return m < 0 ? m + size : m;
}
} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : w(width), h(height), fmt(format), id(NextInstanceId()) {
    assert(width > 0 && height > 0 && "Texture2D needs a positive size");
    pixels.assign(static_cast<size_t>(w) * h, Color32{});
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    return pixels[static_cast<size_t>(WrapCoord(y, h, wrapMode)) * w + WrapCoord(x, w, wrapMode)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Repeat is periodic, so only the fraction of u and v matters; clamp saturates past the edge.
    // Both keep the float-to-int conversion below in range (and NaN at zero).
    auto normalise = [this](float t) {
        if (!std::isfinite(t))
            return 0.0f;
        if (wrapMode == TextureWrapMode::Repeat)
            return t - std::floor(t);
        return std::clamp(t, -1.0f, 2.0f);
    };
    float fx = normalise(u) * w - 0.5f;
    float fy = normalise(v) * h - 0.5f;
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0;
    float ty = fy - y0;
    Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    return GetPixels(0, 0, w, h);
}

bool Texture2D::BlockInside(int x, int y, int bw, int bh) const {
    return x >= 0 && y >= 0 && bw >= 0 && bh >= 0 && int64_t{x} + bw <= w && int64_t{y} + bh <= h;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
    assert(BlockInside(x, y, bw, bh) && "GetPixels block must lie inside the texture");
    if (!BlockInside(x, y, bw, bh))
        return {};
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(bw) * bh);
    for (int row = y; row < y + bh; ++row) {
        const Color32* p = Row(row) + x;
        for (int i = 0; i < bw; ++i) {
            out.emplace_back(p[i]);
        }
    }
    return out;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    SetPixel32(x, y, color.ToColor32());
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return;
    }
    Row(y)[x] = color;
    MarkRowsChanged(y, y);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    SetPixels(0, 0, w, h, colors);
}

void Texture2D::SetPixels(int x, int y, int bw, int bh, const Color* colors) {
    assert(BlockInside(x, y, bw, bh) && "SetPixels block must lie inside the texture");
    if (!BlockInside(x, y, bw, bh))
        return;
    for (int row = 0; row < bh; ++row) {
        Color32* p = Row(y + row) + x;
        const Color* src = colors + static_cast<size_t>(row) * bw;
        for (int i = 0; i < bw; ++i) {
            p[i] = src[i].ToColor32();
        }
    }
    if (bw > 0 && bh > 0) {
        MarkRowsChanged(y, y + bh - 1);
    }
}

void Texture2D::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
    assert(bw >= 0 && bh >= 0 && colors.size() >= static_cast<size_t>(bw) * bh &&
           "SetPixels needs w * h colors");
    if (bw < 0 || bh < 0 || colors.size() < static_cast<size_t>(bw) * bh)
        return;
    SetPixels(x, y, bw, bh, colors.data());
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    assert(colors.size() == pixels.size() && "SetPixels32 needs one color per pixel");
    if (colors.size() != pixels.size())
        return;
    SetPixels32(0, 0, w, h, colors.data());
}

void Texture2D::SetPixels32(int x, int y, int bw, int bh, const Color32* colors) {
    assert(BlockInside(x, y, bw, bh) && "SetPixels32 block must lie inside the texture");
    if (!BlockInside(x, y, bw, bh))
        return;
    for (int row = 0; row < bh; ++row) {
        std::memcpy(Row(y + row) + x, colors + static_cast<size_t>(row) * bw, sizeof(Color32) * bw);
    }
    if (bw > 0 && bh > 0) {
        MarkRowsChanged(y, y + bh - 1);
    }
}

void Texture2D::Fill(Color32 color) {
    std::fill(pixels.begin(), pixels.end(), color);
    MarkRowsChanged(0, h - 1);
}

void Texture2D::MarkRowsChanged(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, h - 1);
    if (firstRow > lastRow)
        return;
    if (changedSinceApply.empty()) {
        changedSinceApply = {firstRow, lastRow};
    } else {
        changedSinceApply.first = std::min(changedSinceApply.first, firstRow);
        changedSinceApply.last = std::max(changedSinceApply.last, lastRow);
    }
}

void Texture2D::Apply() {
    if (!changedSinceApply.empty()) {
        if (pendingUpload.empty()) {
            pendingUpload = changedSinceApply;
        } else {
            pendingUpload.first = std::min(pendingUpload.first, changedSinceApply.first);
            pendingUpload.last = std::max(pendingUpload.last, changedSinceApply.last);
        }
    }
    changedSinceApply = {};
    ++applyCount;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, int maxDimension, int64_t maxPixels) {
    auto image = ImageCodec::Decode(bytes.data(), bytes.size(), maxDimension, maxPixels);
    if (!image) {
        lastLoadError = image.error();
        return false;
    }
    lastLoadError.clear();
    w = image->width;
    h = image->height;
    pixels = std::move(image->pixels);
    // Rows pending from the old size may lie past the new last row; the whole image goes up anyway.
    pendingUpload = {};
    changedSinceApply = {0, h - 1};
    Apply();
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    auto png = ImageCodec::EncodePng(pixels.data(), w, h);
    return png ? std::move(png.value()) : std::vector<uint8_t>{};
}
