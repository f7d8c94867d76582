// The backend without a window: SDL's software renderer draws into an offscreen surface, time is
// virtual (1/60 s per frame), input comes only from scripts, and SDL's dummy drivers stand in for
// video and sound.
#pragma once

#include <memory>

#include "engine/platform/sdl/SdlRenderBackend.h"

struct SDL_Surface;

class HeadlessBackend : public SdlRenderBackend {
public:
    static Result<std::unique_ptr<HeadlessBackend>> Create(const BackendConfig& config = {});
    ~HeadlessBackend() override;

    const char* GetName() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    Time::Clock GetClock() const override { return Time::Clock::Virtual; }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    float GetDpi() const override { return dpi; }
    float GetPixelsPerPoint() const override { return pixelRatio; }
    // Scripted input only; SIGTERM and SIGINT (which SDL turns into a quit event) end the run as a
    // window close would.
    void PollInput(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys) override;
    bool IsCloseRequested() const override { return closeRequested; }
    bool Resize(int width, int height) override;
    void Present() override {}
    // No pointer is drawn; the look asked for is kept, for the tests to read.
    void SetCursor(Cursor wanted) override { cursor = wanted; }
    Cursor GetCursor() const { return cursor; }

private:
    HeadlessBackend() = default;

    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    float dpi = 0;
    float pixelRatio = 1;
    Cursor cursor = Cursor::Arrow;
    bool videoStarted = false;
    bool closeRequested = false;
};
