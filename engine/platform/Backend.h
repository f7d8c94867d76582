// The contract of a backend: the renderer that draws each frame, the size of what it draws,
// pointer and key input in window pixels, and the clock the frame loop runs on. The SDL window
// and headless backends fulfil it; a test may give a fake of its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Rect.h"
#include "engine/core/Result.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/ui/PointerCursor.h"

class UiRenderer;

// What the desktop does to the app's window (or, headless, to the process), in the order it
// happened; the host maps these onto the engine's pause, focus and quit.
enum class WindowEvent {
    CloseRequested, // the window's close button, a window manager's close, SIGTERM or SIGINT
    Hidden,         // minimized or unmapped: nothing on screen, no reason to draw
    Shown,          // restored after Hidden
    FocusLost,
    FocusGained,
    Exposed,  // the window's pixels were lost (uncovered, resized) and must be drawn again
    Resized,  // the drawable size changed; GetWidth and GetHeight tell the new one
    Activity, // anything else arrived (a wake-up from another thread, say): run a frame
};

struct BackendConfig {
    int width = 540;  // pixels; phone proportions by default
    int height = 960; // pixels
    // Window only: open at width x height (shrunk only to what a display shows). false: at the
    // remembered place, or fitted to the display (the app without --size).
    bool sizeGiven = true;
    // Window only: where the window stood when it last closed (WindowPlacement's text; empty: none)
    // and the image file of the window's icon (empty: the desktop's default).
    std::string placement{};
    std::string iconPath{};
    std::string title = "Tintara";
    // Window only: draw with SDL's software renderer, pixel for pixel what the headless backend draws.
    bool softwareRenderer = false;
    // Window only: the folder of the drawn pointers ("fill.png", "color-picker.png", 32 px, the
    // click's point at their lower-left); empty or missing files: the system's crosshair instead.
    std::string cursorFolder{};
    // Headless only: the pixels per inch the frame stands for (0: none), and the frame's pixels
    // per window point, width and height being in points (a HiDPI display's drawable).
    float dpi = 0;
    float pixelRatio = 1;
};

class Backend {
public:
    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    virtual const char* GetName() const = 0;
    virtual bool IsHeadless() const = 0;
    virtual Time::Clock GetClock() const = 0;
    // Size of the drawn frame, in pixels.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Pixels per inch of the display; 0 when there is none and Screen keeps its own value.
    virtual float GetDpi() const { return 0; }
    // Frame pixels per window point (2 on a HiDPI display): scripts give positions and sizes in
    // points, so one script plays the same at any ratio.
    virtual float GetPixelsPerPoint() const { return 1; }

    // What the widget tree draws with, between BeginDraw and EndDraw.
    virtual UiRenderer& GetUiRenderer() = 0;
    // Clears the frame to clearColor and starts the renderer's frame.
    virtual void BeginDraw() = 0;
    // Ends the renderer's frame; the drawn pixels stay readable until the next BeginDraw.
    virtual void EndDraw() = 0;
    // Whether the backend keeps the last frame's pixels, so that BeginDrawPart draws only a part.
    virtual bool CanDrawPart() const { return false; }
    // Like BeginDraw, but only area (screen pixels) is cleared and drawn; the rest of the frame
    // keeps what the last draw left there. Where the frame is not kept, the whole is drawn.
    virtual void BeginDrawPart(Rect /*area*/) { BeginDraw(); }
    // Shows the drawn frame (window) and waits for the next one where the backend paces frames.
    virtual void Present() = 0;

    // Appends the input of this frame: device events (window only) then queued scripted input.
    virtual void PollInput(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys) = 0;
    // The user closed the window.
    virtual bool IsCloseRequested() const = 0;
    // The window events since the last call, oldest first.
    std::vector<WindowEvent> TakeWindowEvents() { return std::exchange(windowEvents, {}); }

    // Sleeps until input or a window event is waiting, or the time passes (seconds); returns at once
    // where there is nothing to wait for (headless frames follow each other on virtual time).
    virtual void WaitForEvents(double /*seconds*/) {}
    // Thread-safe: ends a WaitForEvents early (a worker finished something the frames wait for).
    virtual void Wake() {}

    // Resizes the window (or the headless frame) to that many points; false when the size cannot be had.
    virtual bool Resize(int /*width*/, int /*height*/) { return false; }
    // Window only: the pointer's look over what is under it.
    using Cursor = PointerCursor;
    virtual void SetCursor(Cursor /*cursor*/) {}

    // Scripted input for the next PollInput, after any device events.
    void QueueInput(const PointerInput& input) { queued.push_back(input); }
    void QueueKey(const KeyInput& key) { queuedKeys.push_back(key); }

    // The frame drawn since BeginDraw, rows from the bottom like textures.
    virtual Result<std::vector<Color32>> ReadPixels() const = 0;
    // The drawn frame as a PNG file.
    virtual Status SaveScreenshot(const std::string& path) const;

    // Background of every frame.
    Color32 clearColor{255, 255, 255, 255};

protected:
    void PushWindowEvent(WindowEvent event) { windowEvents.push_back(event); }
    void TakeQueued(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys);

private:
    std::vector<PointerInput> queued;
    std::vector<KeyInput> queuedKeys;
    std::vector<WindowEvent> windowEvents;
};
