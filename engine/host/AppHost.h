// Runs the engine's frames on a backend: feeds pointer input (device or script) to the event
// system, keeps Screen in step with the frame size, draws every canvas and shows the frame.
#pragma once

#include <memory>

#include "engine/host/AutomationRunner.h"
#include "engine/platform/Backend.h"
#include "engine/platform/sdl/SdlUiRenderer.h"
#include "engine/ui/EventSystem.h"

class Engine;

class AppHost {
public:
    // Installs the frame hooks; the engine must outlive the host's frames.
    AppHost(Engine& engine, Backend& backend);
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;
    ~AppHost();

    EventSystem& GetEventSystem() { return *events; }
    SdlUiRenderer& GetRenderer() { return *renderer; }
    Backend& GetBackend() { return backend; }

    // The script steps at the start of every frame, before the input it queues is delivered.
    void SetAutomation(std::unique_ptr<AutomationRunner> runner) { automation = std::move(runner); }
    AutomationRunner* GetAutomation() const { return automation.get(); }

    // Runs frames until the engine quits (a quit request, the script's end, the window closing).
    void Run();

private:
    void DeliverInput();
    void Draw();

    Engine& engine;
    Backend& backend;
    std::unique_ptr<SdlUiRenderer> renderer;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<AutomationRunner> automation;
    std::shared_ptr<AppHost*> self; // the frame hooks hold this; cleared on destruction
    std::vector<PointerInput> inputs;
};
