#include "engine/platform/sdl/HeadlessBackend.h"

#include <SDL.h>

#include <cmath>

namespace {
constexpr int MAX_SIDE = 8192; // frame pixels

int ToPixels(int points, float ratio) {
    return static_cast<int>(std::lround(static_cast<float>(points) * ratio));
}

// XRGB like a typical window surface, so both backends blend into the same kind of target; made
// the renderer's target. nullptr when the renderer refuses it.
SDL_Texture* NewFrame(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* frame =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (frame && SDL_SetRenderTarget(renderer, frame) != 0) {
        SDL_DestroyTexture(frame);
        return nullptr;
    }
    return frame;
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
    // The renderer draws into a frame texture, not into its own surface: a resize then swaps the
    // texture and keeps the renderer, with every texture and composed image it holds, as a
    // window's renderer does. The surface it was made for is never drawn into.
    backend->surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888);
    if (!backend->surface)
        return Error{std::string("offscreen surface failed: ") + SDL_GetError()};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(backend->surface);
    if (!renderer)
        return Error{std::string("software renderer failed: ") + SDL_GetError()};
    backend->AttachRenderer(renderer);
    backend->frame = NewFrame(renderer, frameWidth, frameHeight);
    if (!backend->frame)
        return Error{std::string("offscreen frame failed: ") + SDL_GetError()};
    return backend;
}

HeadlessBackend::~HeadlessBackend() {
    if (frame)
        SDL_DestroyTexture(frame);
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
    SDL_Texture* next = NewFrame(GetSdlRenderer(), newWidth, newHeight);
    if (!next)
        return false;
    SDL_DestroyTexture(frame);
    frame = next;
    width = newWidth;
    height = newHeight;
    PushWindowEvent(WindowEvent::Resized);
    return true;
}
