#include "engine/platform/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries)
        SDL_DestroyTexture(entry.texture);
}

bool TextureCache::UploadRows(Entry& entry, const Texture2D& texture, int first, int last) {
    // The copy is top-down: texture rows first..last land, reversed, on copy rows h-1-last..h-1-first.
    // Sent in bands, so the staging rows stay small next to a large picture.
    const int width = texture.width();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const int band = std::max(1, static_cast<int>((1u << 20) / rowBytes));
    for (int top = last; top >= first; top -= band) {
        const int count = std::min(band, top - first + 1);
        staging.resize(static_cast<size_t>(width) * static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // ARGB words like the frame's own pixels: the software renderer scales and blends
            // those without converting.
            const Color32* from = texture.Row(top - i);
            uint32_t* to = staging.data() + static_cast<size_t>(width) * static_cast<size_t>(i);
            for (int x = 0; x < width; ++x)
                to[x] = (uint32_t{from[x].a} << 24) | (uint32_t{from[x].r} << 16) |
                        (uint32_t{from[x].g} << 8) | from[x].b;
        }
        SDL_Rect rows{0, texture.height() - 1 - top, width, count};
        if (SDL_UpdateTexture(entry.texture, &rows, staging.data(), width * 4) != 0) {
            Log::Error(std::string("texture upload failed: ") + SDL_GetError());
            return false;
        }
        stats.rowsUploaded += rows.h;
    }
    return true;
}

SDL_Texture* TextureCache::Get(const Texture2D& texture) {
    if (texture.width() <= 0 || texture.height() <= 0)
        return nullptr;
    auto it = entries.find(&texture);
    // The same address may hold a new texture once the old one is freed: its id gives it away, and
    // a new size or storage (LoadImage) needs a new copy.
    if (it != entries.end() &&
        (it->second.instanceId != texture.instanceId() || it->second.width != texture.width() ||
         it->second.height != texture.height() || it->second.pixels != texture.Data() ||
         texture.version() < it->second.version)) {
        SDL_DestroyTexture(it->second.texture);
        entries.erase(it);
        it = entries.end();
    }
    if (it == entries.end()) {
        Entry entry;
        entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          texture.width(), texture.height());
        if (!entry.texture) {
            Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = texture.width();
        entry.height = texture.height();
        entry.pixels = texture.Data();
        entry.instanceId = texture.instanceId();
        entry.version = texture.version();
        UploadRows(entry, texture, 0, texture.height() - 1);
        ++stats.fullUploads;
        texture.ClearPendingUpload();
        it = entries.emplace(&texture, entry).first;
    } else {
        Entry& entry = it->second;
        Texture2D::RowRange pending = texture.PendingUpload();
        if (!pending.empty()) {
            int first = std::max(0, pending.first);
            int last = std::min(texture.height() - 1, pending.last);
            if (first <= last && UploadRows(entry, texture, first, last))
                ++stats.partialUploads;
            texture.ClearPendingUpload();
        } else if (texture.version() != entry.version) {
            // Applied, but someone else took the pending rows: only a whole upload is safe.
            UploadRows(entry, texture, 0, texture.height() - 1);
            ++stats.fullUploads;
        }
        entry.version = texture.version();
    }
    it->second.used = true;
    SDL_SetTextureScaleMode(it->second.texture, texture.filterMode == FilterMode::Point
                                                    ? SDL_ScaleModeNearest
                                                    : SDL_ScaleModeLinear);
    return it->second.texture;
}

size_t TextureCache::Bytes() const {
    size_t bytes = 0;
    for (const auto& [key, entry] : entries)
        bytes += size_t{4} * static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
    return bytes;
}

void TextureCache::Forget(const Texture2D* texture) {
    auto it = entries.find(texture);
    if (it == entries.end())
        return;
    SDL_DestroyTexture(it->second.texture);
    entries.erase(it);
}

void TextureCache::EndFrame() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
