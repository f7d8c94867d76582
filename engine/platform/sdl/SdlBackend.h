// The desktop backend: a resizable portrait window drawn with SDL_Renderer, the real clock, and
// mouse (finger 0) and touch-screen input.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/platform/Backend.h"

struct SDL_Window;

class SdlBackend : public Backend {
public:
    static Result<std::unique_ptr<SdlBackend>> Create(const BackendConfig& config = {});
    ~SdlBackend() override;

    const char* GetName() const override { return "window"; }
    bool IsHeadless() const override { return false; }
    Time::Clock GetClock() const override { return Time::Clock::Real; }
    SDL_Renderer* GetRenderer() const override { return renderer; }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    float GetDpi() const override;
    void PollInput(std::vector<PointerInput>& out) override;
    bool IsCloseRequested() const override { return closeRequested; }
    void Present() override;

private:
    SdlBackend() = default;
    void UpdateSize();
    Vector2 ToPixels(float windowX, float windowY) const;
    int FingerFor(int64_t touchFinger, bool create);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
    float pixelsPerPoint = 1.0f;
    bool vsync = false;
    bool closeRequested = false;
    uint64_t lastPresent = 0;
    Vector2 mouse;
    std::map<int64_t, int> fingers; // SDL finger id → our finger id (1, 2, ...; 0 is the mouse)
};
