// The renderer's copies of Texture2D images. A texture is uploaded whole the first time it is drawn;
// after that only the rows its Apply() published are sent again. Copies are stored top-down like the
// frame, so drawing needs no flip (a flipped copy costs the software renderer temporary images).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The renderer's copy, brought up to date; nullptr when the renderer refuses the texture.
    SDL_Texture* Get(const Texture2D& texture);
    void Forget(const Texture2D* texture);
    // Drops the copies of textures that were not drawn since the previous call: owners release
    // textures whenever they like, and a copy must not outlive its texture for long.
    void EndFrame();

    struct Stats {
        long fullUploads = 0;
        long partialUploads = 0;
        long rowsUploaded = 0;
    };
    const Stats& GetStats() const { return stats; }
    size_t Count() const { return entries.size(); }
    // Bytes of the copies, at four a pixel.
    size_t Bytes() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t instanceId = 0;      // a different texture at a reused address has another id
        const void* pixels = nullptr; // the image's storage; a new image there means a new texture
        uint64_t version = 0;
        bool used = false;
    };
    bool UploadRows(Entry& entry, const Texture2D& texture, int first, int last);

    SDL_Renderer* renderer;
    std::vector<uint32_t> staging; // rows of an upload in the copy's order and format
    std::unordered_map<const Texture2D*, Entry> entries;
    Stats stats;
};
