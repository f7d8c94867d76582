// A render target kept on the CPU: an RGBA8 image (rows from the bottom) that materials draw into
// and that is read back into textures. Image buffers are pooled: first-touching 16 MB of fresh memory
// costs more than a whole composition pass, and compositions run back to back at 2048 x 2048.
#pragma once

#include <memory>

#include "engine/core/Color32.h"
#include "engine/graphics/Texture2D.h"

class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    // False once the image was released or handed over.
    bool IsCreated() const { return image != nullptr; }

    Color32* Row(int y) { return image->Row(y); }
    const Color32* Row(int y) const { return image->Row(y); }
    void Clear(Color32 color) { image->Fill(color); }

    // Copies the block (x, y, blockWidth, blockHeight) into dest at (destX, destY); the block must lie
    // inside both images. The copied rows are marked changed in dest; dest is not uploaded.
    void ReadPixels(Texture2D& dest, int x, int y, int blockWidth, int blockHeight, int destX,
                    int destY) const;

    // Reads the whole target back as a new texture and releases the target. It hands the pixels over
    // instead of copying them, which matters at 2048 x 2048 where a copy costs as much as a pass.
    std::shared_ptr<Texture2D> ReadBackAndRelease(TextureFormat format = TextureFormat::ARGB32);
    void Release() { image.reset(); }

    // Buffers nobody holds any more are reused by later render textures of the same size; at most
    // this many are kept. DropPooledBuffers frees the idle ones (when a scene unloads, say).
    static constexpr size_t POOL_LIMIT = 4;
    static void DropPooledBuffers();
    // Allocates idle buffers ahead of need (up to the limit), so that a later burst of compositions,
    // the thumbnail when leaving a picture say, does not pay for fresh memory.
    static void WarmPool(int width, int height, size_t count);
    static size_t PooledBufferCount();

private:
    int w;
    int h;
    std::shared_ptr<Texture2D> image;
};
