#include "engine/platform/sdl/HeadlessBackend.h"

#include <SDL.h>

#include <cmath>

namespace {
constexpr int MAX_SIDE = 8192; // frame pixels

int ToPixels(int points, float ratio) {
    return static_cast<int>(std::lround(static_cast<float>(points) * ratio));
}
} // namespace

Result<std::unique_ptr<HeadlessBackend>> HeadlessBackend::Create(const BackendConfig& config) {
    const float ratio = config.pixelRatio >= 1 && config.pixelRatio <= 4 ? config.pixelRatio : 1;
    const int frameWidth = ToPixels(config.width, ratio), frameHeight = ToPixels(config.height, ratio);
    if (config.width <= 0 || config.height <= 0 || frameWidth > MAX_SIDE || frameHeight > MAX_SIDE) {
        return Error{"frame size out of range: " + std::to_string(frameWidth) + "x" +
                     std::to_string(frameHeight)};
    }
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
    // Forced, not defaulted: a headless run must never open a window or a sound card.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Error{std::string("SDL video (dummy) failed: ") + SDL_GetError()};
    }
    backend->videoStarted = true;
    backend->width = frameWidth;
    backend->height = frameHeight;
    backend->dpi = config.dpi > 0 ? config.dpi : 0;
    backend->pixelRatio = ratio;
    // XRGB like a typical window surface, so both backends blend into the same kind of target.
    backend->surface = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!backend->surface)
        return Error{std::string("offscreen surface failed: ") + SDL_GetError()};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(backend->surface);
    if (!renderer)
        return Error{std::string("software renderer failed: ") + SDL_GetError()};
    backend->AttachRenderer(renderer);
    backend->GetUiRenderer().SetFrameSurface(backend->surface);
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

bool HeadlessBackend::Resize(int pointsWide, int pointsHigh) {
    const int newWidth = ToPixels(pointsWide, pixelRatio), newHeight = ToPixels(pointsHigh, pixelRatio);
    if (pointsWide <= 0 || pointsHigh <= 0 || newWidth > MAX_SIDE || newHeight > MAX_SIDE)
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
    GetUiRenderer().SetFrameSurface(surface);
    PushWindowEvent(WindowEvent::Resized);
    return true;
}
