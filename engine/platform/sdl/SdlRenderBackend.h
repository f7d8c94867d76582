// What the SDL backends share: an SDL_Renderer and the SdlUiRenderer that draws the widget tree
// with it, frame clearing and read-back. The window and the offscreen frame draw through this
// same code, so both give the same picture.
#pragma once

#include <memory>

#include "engine/platform/Backend.h"
#include "engine/platform/sdl/SdlUiRenderer.h"

struct SDL_Renderer;

class SdlRenderBackend : public Backend {
public:
    SdlUiRenderer& GetUiRenderer() override { return *uiRenderer; }
    void BeginDraw() override;
    void EndDraw() override;
    Result<std::vector<Color32>> ReadPixels() const override;

    SDL_Renderer* GetSdlRenderer() const { return renderer; }

protected:
    SdlRenderBackend() = default;
    // Takes the renderer the subclass made; the subclass destroys it after ReleaseRenderer.
    void AttachRenderer(SDL_Renderer* created);
    // The renderer's textures go before the renderer itself.
    void ReleaseRenderer();

private:
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlUiRenderer> uiRenderer;
};
