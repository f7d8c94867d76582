#include "engine/graphics/RenderTexture.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <vector>

namespace {
// A buffer is idle when the pool holds the only reference; the textures handed out by
// ReadBackAndRelease come back once their owners drop them. Compositions also run on workers (the
// thumbnails stored when leaving a picture), so the pool is taken under its lock.
std::vector<std::shared_ptr<Texture2D>>& Pool() {
    static std::vector<std::shared_ptr<Texture2D>> buffers;
    return buffers;
}

std::mutex& PoolLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<Texture2D> TakeBuffer(int width, int height) {
    std::lock_guard<std::mutex> hold(PoolLock());
    auto& pool = Pool();
    for (auto& buffer : pool) {
        if (buffer.use_count() == 1 && buffer->width() == width && buffer->height() == height) {
            // Looks like a fresh texture to its next owner; the pixels are overwritten by the draw.
            buffer->name.clear();
            buffer->filterMode = FilterMode::Bilinear;
            buffer->wrapMode = TextureWrapMode::Repeat;
            return buffer;
        }
    }
    auto buffer = std::make_shared<Texture2D>(width, height, TextureFormat::ARGB32);
    auto idle = std::find_if(pool.begin(), pool.end(), [](const auto& b) { return b.use_count() == 1; });
    if (pool.size() < RenderTexture::POOL_LIMIT) {
        pool.push_back(buffer);
    } else if (idle != pool.end()) {
        *idle = buffer;
    }
    return buffer;
}
} // namespace

RenderTexture::RenderTexture(int width, int height) : w(width), h(height), image(TakeBuffer(width, height)) {}

void RenderTexture::DropPooledBuffers() {
    std::lock_guard<std::mutex> hold(PoolLock());
    auto& pool = Pool();
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](const auto& b) { return b.use_count() == 1; }),
               pool.end());
}

void RenderTexture::WarmPool(int width, int height, size_t count) {
    std::lock_guard<std::mutex> hold(PoolLock());
    auto& pool = Pool();
    size_t idle = static_cast<size_t>(std::count_if(pool.begin(), pool.end(), [&](const auto& b) {
        return b.use_count() == 1 && b->width() == width && b->height() == height;
    }));
    while (idle < count && pool.size() < POOL_LIMIT) {
        pool.push_back(std::make_shared<Texture2D>(width, height, TextureFormat::ARGB32));
        ++idle;
    }
}

size_t RenderTexture::PooledBufferCount() {
    std::lock_guard<std::mutex> hold(PoolLock());
    return Pool().size();
}

void RenderTexture::ReadPixels(Texture2D& dest, int x, int y, int blockWidth, int blockHeight, int destX,
                               int destY) const {
    assert(IsCreated() && "ReadPixels on a released render texture");
    assert(x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && x + blockWidth <= w &&
           y + blockHeight <= h && "ReadPixels block must lie inside the render texture");
    if (blockWidth == w && x == 0) {
        dest.SetPixels32(destX, destY, blockWidth, blockHeight, image->Row(y));
        return;
    }
    for (int row = 0; row < blockHeight; ++row) {
        dest.SetPixels32(destX, destY + row, blockWidth, 1, image->Row(y + row) + x);
    }
}

std::shared_ptr<Texture2D> RenderTexture::ReadBackAndRelease(TextureFormat format) {
    assert(IsCreated() && "ReadBackAndRelease on a released render texture");
    std::shared_ptr<Texture2D> result = std::move(image);
    if (result->format() != format) {
        auto copy = std::make_shared<Texture2D>(w, h, format);
        copy->SetPixels32(0, 0, w, h, result->Data());
        result = std::move(copy);
    }
    result->MarkRowsChanged(0, h - 1);
    return result;
}
