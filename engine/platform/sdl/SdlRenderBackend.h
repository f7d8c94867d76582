// What the SDL backends share: an SDL_Renderer and the SdlUiRenderer that draws the widget tree
// with it, frame clearing and read-back. The window and the offscreen frame draw through this
// same code, so both give the same picture.
#pragma once

#include <memory>

#include <SDL_rect.h>

#include "engine/platform/Backend.h"
#include "engine/platform/sdl/GlxPartPresenter.h"
#include "engine/platform/sdl/SdlUiRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

class SdlRenderBackend : public Backend {
public:
    SdlUiRenderer& GetUiRenderer() override { return *uiRenderer; }
    void BeginDraw() override;
    void BeginDrawPart(Rect area) override;
    void EndDraw() override;
    bool CanDrawPart() const override { return keepFrames; }
    Result<std::vector<Color32>> ReadPixels() const override;

    SDL_Renderer* GetSdlRenderer() const { return renderer; }
    // SDL's OpenGL renderer on an OpenGL that rasterizes on the processor (no graphics card).
    static bool IsSoftwareOpenGl(SDL_Renderer* renderer);

    // Keeps every frame for the next to draw over in part: the software renderer's own surface
    // keeps its pixels; a hardware renderer's window does not after a swap (its back buffer is
    // undefined then), so its frames are either shown without a swap, by the changed part (where
    // GLX can), or drawn into a texture of the frame's size that is copied to the window. The
    // window sets this; headless frames are drawn whole.
    void KeepFrames(bool keep);
    // Shows the frame drawn last by its changed part, where that is how frames are shown; false:
    // the caller presents (swaps) as usual.
    bool PresentPart();

protected:
    SdlRenderBackend() = default;
    // Takes the renderer the subclass made; the subclass destroys it after ReleaseRenderer.
    void AttachRenderer(SDL_Renderer* created);
    // The renderer's textures go before the renderer itself.
    void ReleaseRenderer();

private:
    // Starts a frame over the whole (area nullptr) or the part area.
    void Begin(const Rect* area);
    void DropKeptFrame();

    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlUiRenderer> uiRenderer;
    bool keepFrames = false;
    SDL_Texture* kept = nullptr; // hardware: the frame, drawn here and copied to the window
    int keptWidth = 0, keptHeight = 0;
    bool intoKept = false; // this frame is drawn into kept
    std::unique_ptr<GlxPartPresenter> partPresenter;
    SDL_Rect drawnPart{0, 0, 0, 0}; // window pixels drawn by the last frame, to be shown
};
