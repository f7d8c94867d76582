#include "engine/host/AppHost.h"

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/WindowCoordinates.h"
#include "engine/platform/sdl/DesktopServices.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace {
template <typename T> void FillMissing(T*& given, T& fallback) {
    if (!given)
        given = &fallback;
}
} // namespace

AppHost::AppHost(Engine& engine, Backend& backend, PlatformServices given)
    : engine(engine), backend(backend), services(std::move(given)), self(std::make_shared<AppHost*>(this)) {
    if (!services.gallery || !services.shareSheet || !services.clipboard || !services.urlOpener ||
        !services.notifications || !services.analytics || services.adNetworks.empty()) {
        DesktopServicesConfig config;
        config.shareFolder = Application::persistentDataPath;
        config.urlLaunch = backend.IsHeadless() ? UrlLaunch::RecordOnly : UrlLaunch::Open;
        desktop = std::make_unique<DesktopServices>(config);
        PlatformServices fallback = desktop->GetServices();
        FillMissing<GallerySaver>(services.gallery, desktop->gallery);
        FillMissing<ShareSheet>(services.shareSheet, desktop->shareSheet);
        FillMissing<Clipboard>(services.clipboard, desktop->clipboard);
        FillMissing<UrlOpener>(services.urlOpener, desktop->urlOpener);
        FillMissing<NotificationBridge>(services.notifications, desktop->notifications);
        FillMissing<AnalyticsSink>(services.analytics, desktop->analytics);
        if (services.adNetworks.empty())
            services.adNetworks = fallback.adNetworks;
    }
    auto handle = self;
    // Registered before the event system exists so that its processing, later in the same input
    // phase, already sees this frame's events.
    engine.AddFrameHook(FramePhase::Input, [handle] {
        if (*handle)
            (*handle)->DeliverInput();
    });
    // Downloads move once per frame, before the routines that wait for them step.
    engine.AddFrameHook(FramePhase::BeforeUpdate, [handle] {
        WebRequest::PumpAll();
        if (*handle && (*handle)->desktop)
            (*handle)->desktop->Step();
    });
    engine.AddFrameHook(FramePhase::Draw, [handle] {
        if (*handle)
            (*handle)->Draw();
    });
    events = std::make_unique<EventSystem>(engine);
    Screen::SetResolution(backend.GetWidth(), backend.GetHeight());
    if (backend.GetDpi() > 0)
        Screen::dpi = backend.GetDpi();
}

AppHost::~AppHost() {
    *self = nullptr;
}

void AppHost::SetAutomation(std::unique_ptr<AutomationRunner> runner) {
    automation = std::move(runner);
    if (automation)
        automation->SetFrameStats(&frameStats);
}

void AppHost::DeliverInput() {
    if (Screen::width != backend.GetWidth() || Screen::height != backend.GetHeight()) {
        Screen::SetResolution(backend.GetWidth(), backend.GetHeight());
    }
    if (automation)
        automation->Step();
    inputs.clear();
    keys.clear();
    backend.PollInput(inputs, keys);
    if (backend.IsCloseRequested())
        engine.RequestQuit();
    Input::ClearKeys();
    for (const KeyInput& key : keys) {
        if (!key.text.empty())
            Input::TypeText(key.text);
        else
            Input::PressKey(key.code, key.control, key.shift);
    }
    float height = static_cast<float>(backend.GetHeight());
    for (const PointerInput& input : inputs) {
        Vector2 at = WindowCoordinates::ToScreen(input.position, height);
        auto button = static_cast<PointerButton>(input.button);
        switch (input.action) {
        case PointerAction::Down:
            events->InjectPointerDown(input.fingerId, at, button);
            break;
        case PointerAction::Move:
            events->InjectPointerMove(input.fingerId, at);
            break;
        case PointerAction::Up:
            events->InjectPointerUp(input.fingerId, at, button);
            break;
        case PointerAction::Wheel:
            events->InjectScroll(at, {0, input.wheelDelta});
            break;
        }
    }
}

void AppHost::Draw() {
    backend.BeginDraw();
    Canvas::DrawAll(engine, backend.GetUiRenderer());
    backend.EndDraw();
    drawnAt = std::chrono::steady_clock::now();
    drawn = true;
    if (automation)
        automation->AfterDraw();
    backend.Present();
}

void AppHost::Run() {
    Time::Reset(backend.GetClock());
    while (!engine.IsQuitting()) {
        auto start = std::chrono::steady_clock::now();
        drawn = false;
        engine.RunFrame();
        auto end = drawn ? drawnAt : std::chrono::steady_clock::now();
        // Only scripted runs read the figures; a window left open for days keeps no growing list.
        if (automation)
            frameStats.Record(std::chrono::duration<double, std::milli>(end - start).count());
    }
}
