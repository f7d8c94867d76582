#include "engine/platform/Backend.h"

#include <SDL.h>

#include <cstring>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"

void Backend::BeginDraw() {
    SDL_Renderer* renderer = GetRenderer();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer);
}

void Backend::TakeQueued(std::vector<PointerInput>& out) {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
}

Result<std::vector<Color32>> Backend::ReadPixels() const {
    int w = GetWidth();
    int h = GetHeight();
    std::vector<Color32> topDown(static_cast<size_t>(w) * h);
    SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(GetRenderer(), &all, SDL_PIXELFORMAT_RGBA32, topDown.data(), w * 4) != 0) {
        return Error{std::string("cannot read the frame: ") + SDL_GetError()};
    }
    std::vector<Color32> bottomUp(topDown.size());
    for (int y = 0; y < h; ++y) {
        std::memcpy(bottomUp.data() + static_cast<size_t>(h - 1 - y) * w,
                    topDown.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * sizeof(Color32));
    }
    // The frame is opaque; some renderers leave alpha undefined in the read-back.
    for (auto& p : bottomUp)
        p.a = 255;
    return bottomUp;
}

Status Backend::SaveScreenshot(const std::string& path) const {
    auto pixels = ReadPixels();
    if (!pixels)
        return Error{pixels.error()};
    auto png = ImageCodec::EncodePng(pixels->data(), GetWidth(), GetHeight());
    if (!png)
        return Error{png.error()};
    try {
        File::WriteAllBytes(path, *png);
    } catch (const std::exception& e) {
        return Error{std::string("cannot write ") + path + ": " + e.what()};
    }
    return OkStatus();
}
