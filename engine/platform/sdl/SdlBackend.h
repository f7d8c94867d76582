// The desktop backend: a resizable portrait window drawn with SDL_Renderer, the real clock, and
// mouse (finger 0), touch-screen and key input.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/platform/sdl/SdlRenderBackend.h"

struct SDL_Window;

class SdlBackend : public SdlRenderBackend {
public:
    static Result<std::unique_ptr<SdlBackend>> Create(const BackendConfig& config = {});
    ~SdlBackend() override;

    const char* GetName() const override { return "window"; }
    bool IsHeadless() const override { return false; }
    Time::Clock GetClock() const override { return Time::Clock::Real; }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    float GetDpi() const override;
    float GetPixelsPerPoint() const override { return pixelsPerPoint; }
    void PollInput(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys) override;
    bool IsCloseRequested() const override { return closeRequested; }
    void Present() override;
    void WaitForEvents(double seconds) override;
    void Wake() override;
    bool Resize(int width, int height) override;
    void SetCursor(Cursor cursor) override;

    // Where the window stands now, to be remembered (WindowPlacement's text): its size and place
    // when not maximized or full screen, and whether it is maximized.
    std::string GetPlacement() const;
    void ToggleFullscreen();

private:
    SdlBackend() = default;
    void UpdateSize();
    void HandleWindowEvent(uint8_t event);
    void NoteNormalGeometry();
    void SetIcon(const std::string& path);
    Vector2 ToPixels(float windowX, float windowY) const;
    int FingerFor(int64_t touchFinger, bool create);

    SDL_Window* window = nullptr;
    int width = 0;
    int height = 0;
    float pixelsPerPoint = 1.0f;
    bool sized = false; // pixelsPerPoint counted once
    bool vsync = false;
    bool closeRequested = false;
    uint64_t lastPresent = 0;
    uint32_t wakeEvent = 0; // our own SDL event type: another thread ends a wait
    int normalX = 0, normalY = 0, normalWidth = 0, normalHeight = 0; // the last place not maximized
    bool fullscreen = false;
    bool maximizedBeforeFullscreen = false; // leaving full screen gives the maximized window back
    uint64_t ignoreGeometryUntil = 0; // SDL ticks
    Cursor cursor = Cursor::Arrow;
    struct SDL_Cursor* handCursor = nullptr;
    // The drawn pointers, made on first use (a system crosshair where the drawing is missing).
    std::string cursorFolder;
    std::map<Cursor, struct SDL_Cursor*> drawnCursors;
    struct SDL_Cursor* DrawnCursor(Cursor cursor);
    Vector2 mouse;
    std::map<int64_t, int> fingers; // SDL finger id → our finger id (1, 2, ...; 0 is the mouse)
};
