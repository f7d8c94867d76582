#include "engine/platform/sdl/HeadlessBackend.h"

#include <SDL.h>

Result<std::unique_ptr<HeadlessBackend>> HeadlessBackend::Create(const BackendConfig& config) {
    if (config.width <= 0 || config.height <= 0 || config.width > 8192 || config.height > 8192) {
        return Error{"frame size out of range: " + std::to_string(config.width) + "x" +
                     std::to_string(config.height)};
    }
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
    // Forced, not defaulted: a headless run must never open a window or a sound card.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Error{std::string("SDL video (dummy) failed: ") + SDL_GetError()};
    }
    backend->videoStarted = true;
    backend->width = config.width;
    backend->height = config.height;
    // XRGB like a typical window surface, so both backends blend into the same kind of target.
    backend->surface =
        SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_RGB888);
    if (!backend->surface)
        return Error{std::string("offscreen surface failed: ") + SDL_GetError()};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(backend->surface);
    if (!renderer)
        return Error{std::string("software renderer failed: ") + SDL_GetError()};
    backend->AttachRenderer(renderer);
    return backend;
}

HeadlessBackend::~HeadlessBackend() {
    ReleaseRenderer();
    if (surface)
        SDL_FreeSurface(surface);
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HeadlessBackend::PollInput(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys) {
    // The dummy video driver has no events of its own; pumping delivers the signals' quit event.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT && !closeRequested) {
            closeRequested = true;
            PushWindowEvent(WindowEvent::CloseRequested);
        }
    }
    TakeQueued(pointers, keys);
}

bool HeadlessBackend::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0 || newWidth > 8192 || newHeight > 8192)
        return false;
    SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, newWidth, newHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!next)
        return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(next);
    if (!renderer) {
        SDL_FreeSurface(next);
        return false;
    }
    // A new frame of the new size; the textures are uploaded again on their next draw.
    ReleaseRenderer();
    SDL_FreeSurface(surface);
    surface = next;
    width = newWidth;
    height = newHeight;
    AttachRenderer(renderer);
    PushWindowEvent(WindowEvent::Resized);
    return true;
}
