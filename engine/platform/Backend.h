// The contract of a backend: the renderer that draws each frame, the size of what it draws,
// pointer and key input in window pixels, and the clock the frame loop runs on. The SDL window
// and headless backends fulfil it; a test may give a fake of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Result.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/PointerInput.h"

class UiRenderer;

struct BackendConfig {
    int width = 540;  // pixels; phone proportions by default
    int height = 960; // pixels
    std::string title = "Tintara";
    // Window only: draw with SDL's software renderer, pixel for pixel what the headless backend draws.
    bool softwareRenderer = false;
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

    // What the widget tree draws with, between BeginDraw and EndDraw.
    virtual UiRenderer& GetUiRenderer() = 0;
    // Clears the frame to clearColor and starts the renderer's frame.
    virtual void BeginDraw() = 0;
    // Ends the renderer's frame; the drawn pixels stay readable until the next BeginDraw.
    virtual void EndDraw() = 0;
    // Shows the drawn frame (window) and waits for the next one where the backend paces frames.
    virtual void Present() = 0;

    // Appends the input of this frame: device events (window only) then queued scripted input.
    virtual void PollInput(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys) = 0;
    // The user closed the window.
    virtual bool IsCloseRequested() const = 0;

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
    void TakeQueued(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys);

private:
    std::vector<PointerInput> queued;
    std::vector<KeyInput> queuedKeys;
};
