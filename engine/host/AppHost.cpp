#include "engine/host/AppHost.h"

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

AppHost::AppHost(Engine& engine, Backend& backend)
    : engine(engine), backend(backend), renderer(std::make_unique<SdlUiRenderer>(backend.GetRenderer())),
      self(std::make_shared<AppHost*>(this)) {
    auto handle = self;
    // Registered before the event system exists so that its processing, later in the same input
    // phase, already sees this frame's events.
    engine.AddFrameHook(FramePhase::Input, [handle] {
        if (*handle)
            (*handle)->DeliverInput();
    });
    // Downloads move once per frame, before the routines that wait for them step.
    engine.AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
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

void AppHost::DeliverInput() {
    if (Screen::width != backend.GetWidth() || Screen::height != backend.GetHeight()) {
        Screen::SetResolution(backend.GetWidth(), backend.GetHeight());
    }
    if (automation)
        automation->Step();
    inputs.clear();
    backend.PollInput(inputs);
    if (backend.IsCloseRequested())
        engine.RequestQuit();
    float height = static_cast<float>(backend.GetHeight());
    for (const PointerInput& input : inputs) {
        // Window pixels have their origin top-left; the widgets' screen has it bottom-left.
        Vector2 at{input.position.x, height - input.position.y};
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
    renderer->BeginFrame(backend.GetWidth(), backend.GetHeight());
    Canvas::DrawAll(engine, *renderer);
    renderer->EndFrame();
    if (automation)
        automation->AfterDraw();
    backend.Present();
}

void AppHost::Run() {
    Time::Reset(backend.GetClock());
    while (!engine.IsQuitting())
        engine.RunFrame();
}
