#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/WindowCoordinates.h"

void SdlRenderBackend::AttachRenderer(SDL_Renderer* created) {
    renderer = created;
    uiRenderer = std::make_unique<SdlUiRenderer>(renderer);
}

void SdlRenderBackend::ReleaseRenderer() {
    uiRenderer.reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = nullptr;
}

void SdlRenderBackend::BeginDraw() {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer);
    uiRenderer->BeginFrame(GetWidth(), GetHeight());
}

void SdlRenderBackend::EndDraw() {
    uiRenderer->EndFrame();
}

Result<std::vector<Color32>> SdlRenderBackend::ReadPixels() const {
    uiRenderer->Flush();
    int w = GetWidth();
    int h = GetHeight();
    std::vector<Color32> topDown(static_cast<size_t>(w) * h);
    SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, topDown.data(), w * 4) != 0) {
        return Error{std::string("cannot read the frame: ") + SDL_GetError()};
    }
    std::vector<Color32> bottomUp(topDown.size());
    for (int y = 0; y < h; ++y) {
        std::memcpy(bottomUp.data() + static_cast<size_t>(WindowCoordinates::FlipRow(y, h)) * w,
                    topDown.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * sizeof(Color32));
    }
    // The frame is opaque; some renderers leave alpha undefined in the read-back.
    for (auto& p : bottomUp)
        p.a = 255;
    return bottomUp;
}
