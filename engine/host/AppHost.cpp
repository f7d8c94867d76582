#include "engine/host/AppHost.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/FrameRequest.h"
#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/WindowCoordinates.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CursorArea.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace {
using Clock = std::chrono::steady_clock;

bool SameColor(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

AppHost::AppHost(Engine& engine, Backend& backend, PlatformServices given)
    : engine(engine), backend(backend), services(std::move(given)), self(std::make_shared<AppHost*>(this)),
      lifecycle(engine), logFrames(std::getenv("TINTARA_FRAME_LOG") != nullptr),
      traceFrames(std::getenv("TINTARA_FRAME_TRACE") != nullptr) {
    auto handle = self;
    // Registered before the event system exists so that its processing, later in the same input
    // phase, already sees this frame's events.
    engine.AddFrameHook(FramePhase::Input, [handle] {
        if (*handle)
            (*handle)->DeliverInput();
    });
    // Downloads move once per frame, before the routines that wait for them step.
    engine.AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
    engine.AddFrameHook(FramePhase::Late, [handle] {
        if (*handle)
            (*handle)->UpdateHover();
    });
    engine.AddFrameHook(FramePhase::Draw, [handle] {
        if (*handle)
            (*handle)->Draw();
    });
    events = std::make_unique<EventSystem>(engine);
    Screen::SetResolution(backend.GetWidth(), backend.GetHeight());
    if (backend.GetDpi() > 0)
        Screen::dpi = backend.GetDpi();
    Screen::pixelsPerPoint = backend.GetPixelsPerPoint() > 0 ? backend.GetPixelsPerPoint() : 1.0f;
}

AppHost::~AppHost() {
    *self = nullptr;
}

void AppHost::SetAutomation(std::unique_ptr<AutomationRunner> runner) {
    automation = std::move(runner);
    if (automation) {
        automation->SetFrameStats(&frameStats);
        automation->SetEventSystem(events.get());
    }
}

void AppHost::DeliverInput() {
    if (automation)
        automation->Step();
    inputs.clear();
    keys.clear();
    backend.PollInput(inputs, keys);
    std::vector<WindowEvent> windowEvents = backend.TakeWindowEvents();
    if (backend.IsCloseRequested() && !lifecycle.IsClosed())
        windowEvents.push_back(WindowEvent::CloseRequested);
    for (WindowEvent event : windowEvents) {
        if (event == WindowEvent::Exposed || event == WindowEvent::Resized || event == WindowEvent::Shown)
            mustDraw = true;
    }
    lifecycle.Apply(windowEvents);
    // After the events: a resize among them is seen by this frame's layout.
    // A minimized window's drawable is 0 x 0: the layout keeps the last real size, nothing divides by 0.
    if ((Screen::width != backend.GetWidth() || Screen::height != backend.GetHeight()) &&
        backend.GetWidth() > 0 && backend.GetHeight() > 0) {
        Screen::SetResolution(backend.GetWidth(), backend.GetHeight());
        // A window moved to a display of another density changes its ratio with its size.
        Screen::pixelsPerPoint = backend.GetPixelsPerPoint() > 0 ? backend.GetPixelsPerPoint() : 1.0f;
        mustDraw = true;
        settled = false;
        settledAt = Time::time + SETTLE_SECONDS;
        fontMark = FontCache::UseMark();
    }
    if (!inputs.empty() || !keys.empty() || !windowEvents.empty()) {
        lastInputAt = Clock::now();
        lastAskedAt = lastInputAt;
        lingerUntil = lastInputAt + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(LINGER_SECONDS));
    }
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
        if (input.fingerId == 0) {
            mouseAt = at;
            mouseMoved = true;
        }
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
            events->InjectScroll(at, {input.wheelDeltaX, input.wheelDelta});
            break;
        }
    }
}

void AppHost::UpdateHover() {
    // Looked at again when the mouse moved or the screen under it may have (a frame that drew).
    if (!mouseAt || (!mouseMoved && !mustDraw && drawnFrames == hoverCheckedAt))
        return;
    mouseMoved = false;
    hoverCheckedAt = drawnFrames;
    // The nearest button or cursor area above what is under the mouse decides the look.
    Button* over = nullptr;
    const CursorArea* area = nullptr;
    for (GameObject* o = events->RaycastTop(*mouseAt); o && !over && !area; o = o->parent()) {
        Button* button = o->GetComponent<Button>();
        if (button && button->isActiveAndEnabled())
            over = button;
        else if (auto* found = o->GetComponent<CursorArea>(); found && found->isActiveAndEnabled())
            area = found;
    }
    if (over && !over->IsInteractable())
        over = nullptr;
    Button* before = hovered.Get();
    if (before != over) {
        if (before)
            before->SetHovered(false);
        if (over)
            over->SetHovered(true);
        hovered = over;
    }
    backend.SetCursor(over ? PointerCursor::Hand : area ? area->cursor : PointerCursor::Arrow);
}

void AppHost::Draw() {
    // A resize that has settled is like a scene change: the renderer has dropped the images made
    // for the old sizes, and the thumbnails decoded for them have been replaced. Not at every size of
    // a storm: the pages given back would fault in again at the next.
    if (!settled) {
        if (Time::time >= settledAt) {
            settled = true;
            // The faces of the type sizes the old sizes drew with; the last size's were used since.
            FontCache::CloseUnusedSince(fontMark);
            Heap::AskRelease();
            Heap::ReleaseIfAsked();
        } else {
            FrameRequest::WakeIn(settledAt - Time::time);
        }
    }
    // A zero-sized (minimized) window has nothing to draw into; the layout divides by nothing either.
    if (backend.GetWidth() <= 0 || backend.GetHeight() <= 0)
        return;
    if (lifecycle.IsHidden() && !backend.IsHeadless())
        return;
    recorded.Clear();
    Canvas::DrawAll(engine, recorded);
    // A screenshot is read from the frame being drawn, which a window's renderer may not keep.
    bool shot = automation && automation->HasPendingScreenshots();
    bool whole = mustDraw || shot || !SameColor(shownClear, backend.clearColor);
    // Where the backend keeps its frame, only the part that changed is drawn again.
    DrawList::Change change;
    if (!whole && backend.CanDrawPart())
        change = recorded.ChangeFrom(shown);
    else if (!whole)
        change.any = !recorded.SameAs(shown);
    if (!whole && !change.any) {
        ++skippedDraws;
        if (++stillFrames >= STILL_FRAMES_BEFORE_RELEASE && !releasedAtRest) {
            releasedAtRest = true;
            Heap::AskRelease();
            Heap::ReleaseIfAsked();
        }
        drawnAt = Clock::now();
        drawn = true;
        if (automation)
            automation->AfterDraw();
        return;
    }
    const Rect frame(0, 0, static_cast<float>(backend.GetWidth()), static_cast<float>(backend.GetHeight()));
    change.area = Rect::Intersect(change.area, frame);
    const float frameArea = frame.width * frame.height;
    // After a run of parts a whole frame: the renderer lets go of what no frame draws any more
    // only after a whole one.
    bool part = !whole && change.bounded &&
                change.area.width * change.area.height < PART_OF_FRAME * frameArea &&
                partsInRow < MAX_PARTS_IN_ROW;
    partsInRow = part ? partsInRow + 1 : 0;
    if (part)
        backend.BeginDrawPart(change.area);
    else
        backend.BeginDraw();
    if (part)
        recorded.ReplayPart(backend.GetUiRenderer(), change.area);
    else
        recorded.Replay(backend.GetUiRenderer());
    backend.EndDraw();
    std::swap(recorded, shown);
    shownClear = backend.clearColor;
    mustDraw = false;
    stillFrames = 0;
    releasedAtRest = false;
    ++drawnFrames;
    partDraws += part ? 1 : 0;
    drawnPart = part;
    drawnAt = Clock::now();
    drawn = true;
    auto seconds = [](double s) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    lingerUntil = std::max(lingerUntil, std::min(drawnAt + seconds(LINGER_SECONDS),
                                                 lastAskedAt + seconds(MAX_CHANGE_RUN_SECONDS)));
    if (automation)
        automation->AfterDraw();
    backend.Present();
    presented = true;
    // After the draw: the renderer has just dropped the copies of whatever left the screen.
    Heap::ReleaseIfAsked();
}

void AppHost::WaitForNextFrame(Clock::time_point frameStart) {
    constexpr double FRAME_SECONDS = 1.0 / 60;
    FrameRequest::Pending asked = FrameRequest::Take();
    auto now = Clock::now();
    bool scripted = automation && !automation->IsFinished();
    double seconds = MAX_SLEEP_SECONDS;
    if (asked.wakeIn >= 0)
        seconds = std::min<double>(seconds, asked.wakeIn);
    bool userAbout = now - lastInputAt < std::chrono::duration<double>(AMBIENT_SECONDS);
    bool strong = asked.frame || scripted || WebRequest::GetActiveCount() > 0 || seconds < FRAME_SECONDS;
    if (strong)
        lastAskedAt = now;
    bool busy = strong || (asked.ambient && userAbout) || now < lingerUntil;
    if (logFrames) {
        // TINTARA_FRAME_LOG: once a second, what kept the loop awake (finding who spends an idle CPU).
        ++loggedFrames;
        whyFrame += asked.frame || (asked.ambient && userAbout) ? 1 : 0;
        whyTimer += seconds < FRAME_SECONDS ? 1 : 0;
        whyTransfer += WebRequest::GetActiveCount() > 0 ? 1 : 0;
        whyLinger += now < lingerUntil ? 1 : 0;
        if (now - loggedAt >= std::chrono::seconds(1)) {
            Log::Info("frames " + std::to_string(loggedFrames) + ", drawn " +
                      std::to_string(drawnFrames - loggedDrawn) + "; asked " + std::to_string(whyFrame) +
                      ", timers " + std::to_string(whyTimer) + ", transfers " + std::to_string(whyTransfer) +
                      ", after a change " + std::to_string(whyLinger));
            loggedAt = now;
            loggedDrawn = drawnFrames;
            loggedFrames = whyFrame = whyTimer = whyTransfer = whyLinger = 0;
        }
    }
    // Minimized: frames only for timers and transfers, at the slowest pace, and nothing drawn.
    if (lifecycle.IsHidden())
        busy = false;
    if (busy) {
        // A presented frame was paced by the display; one that was not waits out its 1/60 s here,
        // waking early for input.
        if (presented)
            return;
        auto due = frameStart + std::chrono::microseconds(16667);
        if (due > now)
            backend.WaitForEvents(std::chrono::duration<double>(due - now).count());
        return;
    }
    // Nothing moves: sleep in the backend until input, a wake-up or the timer.
    Time::MarkIdle();
    backend.WaitForEvents(std::max(seconds, FRAME_SECONDS));
}

void AppHost::Run() {
    Time::Reset(backend.GetClock());
    Backend* target = &backend;
    FrameRequest::SetWaker([target] { target->Wake(); });
    while (!engine.IsQuitting()) {
        auto start = Clock::now();
        drawn = false;
        presented = false;
        engine.RunFrame();
        auto end = drawn ? drawnAt : Clock::now();
        // Only scripted runs read the figures; a window left open for days keeps no growing list.
        if (automation)
            frameStats.Record(std::chrono::duration<double, std::milli>(end - start).count());
        if (traceFrames) {
            // Wall clock, to line the frames up with screen grabs taken outside the app.
            const auto wall =
                std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch() - (Clock::now() - start))
                    .count();
            Log::Info(
                "frame " + std::to_string(wall / 1000) + "." + std::to_string(wall / 100 % 10) + " " +
                std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(end - start).count()) +
                " us" + (presented ? (drawnPart ? " drawn in part" : " drawn") : ""));
        }
        if (backend.IsHeadless()) {
            // Virtual time: frames follow each other as today; nothing to wait for.
            FrameRequest::Take();
            continue;
        }
        if (!engine.IsQuitting())
            WaitForNextFrame(start);
    }
    FrameRequest::SetWaker({});
}
