// An RGBA8 image on the CPU, rows counted from the bottom, with the sampling modes of the
// renderer. Apply() marks the rows changed since the last upload; the backend uploads only those.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Result.h"
#include "engine/graphics/ImageCodec.h"

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };
// The pixel layout a caller asked for; storage is always RGBA8 in memory order r, g, b, a.
enum class TextureFormat { RGBA32, ARGB32 };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const { return w; }
    int height() const { return h; }
    TextureFormat format() const { return fmt; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    Color32 GetPixel32(int x, int y) const; // coordinates wrap or clamp by wrapMode
    Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
    Color GetPixelBilinear(float u, float v) const; // u, v in 0..1 texture space
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    const std::vector<Color32>& GetPixels32() const { return pixels; }

    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    void SetPixels(const std::vector<Color>& colors);
    // Writes a block; the block must lie inside the texture and colors hold w * h values.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const Color* colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    void SetPixels32(const std::vector<Color32>& colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, const Color32* colors);
    void Fill(Color32 color);

    // Direct access for the hot paths (fills, compositions); callers mark what they change.
    Color32* Row(int y) { return pixels.data() + static_cast<size_t>(y) * w; }
    const Color32* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * w; }
    Color32* Data() { return pixels.data(); }
    const Color32* Data() const { return pixels.data(); }
    void MarkRowsChanged(int firstRow, int lastRow);

    // Publishes the rows changed since the last Apply for upload.
    void Apply();
    // Rows published by Apply and not yet uploaded: [first, last], or first > last when none.
    struct RowRange {
        int first = 1;
        int last = 0;
        bool empty() const { return first > last; }
    };
    RowRange PendingUpload() const { return pendingUpload; }
    // The backend calls this after uploading; only upload bookkeeping changes, no pixel.
    void ClearPendingUpload() const { pendingUpload = {}; }
    // Bumped by every Apply; lets caches tell a texture changed.
    uint64_t version() const { return applyCount; }
    // Unique for the life of the process, so caches keyed on a texture never mistake a new one
    // at a reused address for the old.
    uint64_t instanceId() const { return id; }

    // Decodes PNG or JPEG bytes into this texture, resizing it. False (texture unchanged) on bad
    // data or an image over the limits; lastLoadError then says why.
    bool LoadImage(const std::vector<uint8_t>& bytes, int maxDimension = ImageCodec::DEFAULT_MAX_DIMENSION,
                   int64_t maxPixels = ImageCodec::DEFAULT_MAX_PIXELS);
    std::string lastLoadError;
    std::vector<uint8_t> EncodeToPNG() const;

private:
    // Blocks outside the texture are a caller's bug; release builds skip them instead of writing past the
    // end.
    bool BlockInside(int x, int y, int blockWidth, int blockHeight) const;

    int w;
    int h;
    TextureFormat fmt;
    std::vector<Color32> pixels;
    RowRange changedSinceApply;
    mutable RowRange pendingUpload;
    uint64_t id;
    uint64_t applyCount = 0;
};
