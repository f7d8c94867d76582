// Runs the engine's frames on a backend: feeds pointer and key input (device or script) to the
// event system and Input, maps the window's lifecycle onto the engine's, keeps Screen in step with
// the frame size, draws every canvas when the picture changed, shows the frame and times each one.
// In a window it sleeps while nothing moves. Holds the platform services the scenes are built with.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/host/AppLifecycle.h"
#include "engine/host/AutomationRunner.h"
#include "engine/host/FrameStats.h"
#include "engine/platform/Backend.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"

class Engine;
class UiRenderer;

class AppHost {
public:
    // Installs the frame hooks; the engine must outlive the host's frames. The services (which
    // main() chooses) must outlive the host.
    AppHost(Engine& engine, Backend& backend, PlatformServices services = {});
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;
    ~AppHost();

    EventSystem& GetEventSystem() { return *events; }
    UiRenderer& GetRenderer() { return backend.GetUiRenderer(); }
    Backend& GetBackend() { return backend; }
    const PlatformServices& GetServices() const { return services; }
    FrameStats& GetFrameStats() { return frameStats; }
    const AppLifecycle& GetLifecycle() const { return lifecycle; }

    // The script steps at the start of every frame, before the input it queues is delivered.
    void SetAutomation(std::unique_ptr<AutomationRunner> runner);
    AutomationRunner* GetAutomation() const { return automation.get(); }

    // Runs frames until the engine quits (a quit request, the script's end, the window closing).
    void Run();

    // After input or a change on screen, frames go on this long before the loop may sleep, so an
    // effect that starts a frame or two late still starts, and one that moves frame by frame
    // without asking (a fade counted in frames) runs to its end...
    static constexpr double LINGER_SECONDS = 0.5;
    // ...for this long at most after the last input, request or timer: what still changes on
    // screen after that is an endless decoration, which rests.
    static constexpr double MAX_CHANGE_RUN_SECONDS = 3.0;
    // Endless decorations move this long after the last input, then rest with the screen.
    static constexpr double AMBIENT_SECONDS = 5.0;
    // Even at rest a frame runs this often, so a timer nobody announced is late, never lost.
    static constexpr double MAX_SLEEP_SECONDS = 5.0;
    // Frames drawn and skipped since the start (a skipped frame ran its update, its picture was the same).
    long DrawnFrames() const { return drawnFrames; }
    long SkippedDraws() const { return skippedDraws; }
    // Drawn frames that drew only the part that changed (the backend keeps its frame).
    long PartDraws() const { return partDraws; }
    // A change over more of the frame than this draws the whole: the saving would be small.
    static constexpr float PART_OF_FRAME = 0.6f;
    // Frames drawn in part in a row before a whole one.
    static constexpr int MAX_PARTS_IN_ROW = 120;

private:
    void DeliverInput();
    void Draw();
    // The button under the mouse shows its hover state and the hand cursor.
    void UpdateHover();
    // Window only: sleeps until the next frame is due (input, a request, a timer), pacing the
    // frames that were not presented.
    void WaitForNextFrame(std::chrono::steady_clock::time_point frameStart);

    Engine& engine;
    Backend& backend;
    PlatformServices services;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<AutomationRunner> automation;
    std::shared_ptr<AppHost*> self; // the frame hooks hold this; cleared on destruction
    AppLifecycle lifecycle;
    std::vector<PointerInput> inputs;
    std::vector<KeyInput> keys;
    FrameStats frameStats;
    std::optional<Vector2> mouseAt; // screen pixels; none until the mouse moved over the window
    bool mouseMoved = false;
    long hoverCheckedAt = -1; // drawnFrames when the hover was last looked at
    ComponentHandle<Button> hovered;
    DrawList recorded;    // this frame's drawing
    DrawList shown;       // the last frame drawn
    Color32 shownClear;   // the background it was drawn on
    bool mustDraw = true; // the window lost its pixels or changed size
    // Seconds after the last change of size at which its leftovers are released.
    static constexpr float SETTLE_SECONDS = 1;
    bool settled = true;
    float settledAt = 0;   // frame clock
    uint64_t fontMark = 0; // the fonts' use at the last change of size
    std::chrono::steady_clock::time_point lingerUntil;
    std::chrono::steady_clock::time_point lastInputAt;
    std::chrono::steady_clock::time_point lastAskedAt; // the last input, request or timer
    // Update and draw of a frame; presenting (and waiting for the display) is not part of it.
    std::chrono::steady_clock::time_point drawnAt;
    bool drawn = false;
    bool presented = false;
    long drawnFrames = 0;
    long skippedDraws = 0;
    // Frames in a row that drew nothing new; once the screen has been still this long after a
    // change, the heap gives back what the change freed (thumbnails decoded while a list scrolled).
    static constexpr int STILL_FRAMES_BEFORE_RELEASE = 30;
    int stillFrames = 0;
    bool releasedAtRest = true;
    long partDraws = 0;
    int partsInRow = 0;
    bool drawnPart = false; // the last frame drawn was drawn in part
    bool logFrames = false;
    bool traceFrames = false; // TINTARA_FRAME_TRACE: every frame's wall-clock start and length
    std::chrono::steady_clock::time_point loggedAt;
    long loggedFrames = 0, loggedDrawn = 0, whyFrame = 0, whyTimer = 0, whyTransfer = 0, whyLinger = 0;
};
