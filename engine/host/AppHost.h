// Runs the engine's frames on a backend: feeds pointer and key input (device or script) to the
// event system and Input, keeps Screen in step with the frame size, draws every canvas, shows the
// frame and times each one. Holds the platform services the scenes are built with.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/host/AutomationRunner.h"
#include "engine/host/FrameStats.h"
#include "engine/platform/Backend.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/EventSystem.h"

class DesktopServices;
class Engine;
class UiRenderer;

class AppHost {
public:
    // Installs the frame hooks; the engine must outlive the host's frames. Services left empty
    // are filled with the desktop's, which the host then owns; given ones must outlive it.
    AppHost(Engine& engine, Backend& backend, PlatformServices services = {});
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;
    ~AppHost();

    EventSystem& GetEventSystem() { return *events; }
    UiRenderer& GetRenderer() { return backend.GetUiRenderer(); }
    Backend& GetBackend() { return backend; }
    const PlatformServices& GetServices() const { return services; }
    // The desktop services the host made for what the caller left empty, or nullptr.
    DesktopServices* GetDesktopServices() const { return desktop.get(); }
    FrameStats& GetFrameStats() { return frameStats; }

    // The script steps at the start of every frame, before the input it queues is delivered.
    void SetAutomation(std::unique_ptr<AutomationRunner> runner);
    AutomationRunner* GetAutomation() const { return automation.get(); }

    // Runs frames until the engine quits (a quit request, the script's end, the window closing).
    void Run();

private:
    void DeliverInput();
    void Draw();

    Engine& engine;
    Backend& backend;
    PlatformServices services;
    std::unique_ptr<DesktopServices> desktop; // fills what the caller left empty
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<AutomationRunner> automation;
    std::shared_ptr<AppHost*> self; // the frame hooks hold this; cleared on destruction
    std::vector<PointerInput> inputs;
    std::vector<KeyInput> keys;
    FrameStats frameStats;
    // Update and draw of a frame; presenting (and waiting for the display) is not part of it.
    std::chrono::steady_clock::time_point drawnAt;
    bool drawn = false;
};
