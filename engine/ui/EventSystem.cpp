#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Screen.h"

namespace {

template <typename I> bool HasHandler(const GameObject* o) {
    for (auto& c : o->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
            return true;
    }
    return false;
}

// The first object from o upwards that handles I.
template <typename I> GameObject* GetEventHandler(GameObject* o) {
    for (; o; o = o->parent()) {
        if (HasHandler<I>(o))
            return o;
    }
    return nullptr;
}

// Sends the event to every enabled handler of I on the object. Handlers may add components, so
// the list is walked by index.
template <typename I, typename F> bool Execute(GameObject* o, F&& send) {
    if (!o)
        return false;
    bool any = false;
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->isActiveAndEnabled())
            continue;
        if (auto* h = dynamic_cast<I*>(c)) {
            send(*h);
            any = true;
        }
    }
    return any;
}

template <typename I, typename F> GameObject* ExecuteHierarchy(GameObject* o, F&& send) {
    GameObject* target = GetEventHandler<I>(o);
    Execute<I>(target, send);
    return target;
}

int ButtonIndex(PointerButton b) {
    return static_cast<int>(b);
}

} // namespace

EventSystem::EventSystem(Engine& engine) : owner(engine), self(std::make_shared<EventSystem*>(this)) {
    std::shared_ptr<EventSystem*> handle = self;
    engine.AddFrameHook(FramePhase::Input, [handle] {
        if (*handle)
            (*handle)->Process();
    });
}

EventSystem::~EventSystem() {
    *self = nullptr;
}

void EventSystem::InjectPointerDown(int fingerId, Vector2 screenPos, PointerButton button) {
    pending.push_back({Kind::Down, fingerId, screenPos, button, {}});
}

void EventSystem::InjectPointerMove(int fingerId, Vector2 screenPos) {
    pending.push_back({Kind::Move, fingerId, screenPos, PointerButton::Left, {}});
}

void EventSystem::InjectPointerUp(int fingerId, Vector2 screenPos, PointerButton button) {
    pending.push_back({Kind::Up, fingerId, screenPos, button, {}});
}

void EventSystem::InjectScroll(Vector2 screenPos, Vector2 delta) {
    pending.push_back({Kind::Scroll, 0, screenPos, PointerButton::Left, delta});
}

float EventSystem::DragThresholdPixels() const {
    float scale = Screen::dpi > 0 ? Screen::dpi / 160.0f : 1.0f;
    return std::max(1.0f, pixelDragThreshold * scale);
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPos) const {
    std::vector<Graphic*> hits;
    auto canvases = Canvas::FindAll(owner);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        (*it)->Raycast(screenPos, hits);
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPos) const {
    auto hits = RaycastAll(screenPos);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (auto& [key, data] : pointers) {
        if (key.first == fingerId && RaycastTop(data.position))
            return true;
    }
    return false;
}

EventSystem::FingerState* EventSystem::FindFinger(int fingerId) {
    for (auto& f : fingers) {
        if (f.fingerId == fingerId)
            return &f;
    }
    return nullptr;
}

void EventSystem::Process() {
    for (int i = 0; i < 3; ++i)
        Input::down[i] = Input::up[i] = false;
    Input::scroll = {};
    // Handlers may inject more events (a script helper, say); those wait for the next frame.
    std::vector<Pending> events = std::move(pending);
    pending.clear();
    for (const Pending& e : events) {
        switch (e.kind) {
        case Kind::Down:
            HandleDown(e);
            break;
        case Kind::Move:
            HandleMove(e);
            break;
        case Kind::Up:
            HandleUp(e);
            break;
        case Kind::Scroll:
            HandleScroll(e);
            break;
        }
    }
    UpdateTouches();
}

void EventSystem::HandleDown(const Pending& e) {
    auto key = std::make_pair(e.fingerId, ButtonIndex(e.button));
    if (pointers.count(key)) {
        HandleUp({Kind::Up, e.fingerId, e.position, e.button, {}}); // a lost release
    }
    if (e.fingerId == 0) {
        Input::mouse = e.position;
        Input::held[ButtonIndex(e.button)] = true;
        Input::down[ButtonIndex(e.button)] = true;
    }
    if (e.button == PointerButton::Left) {
        FingerState* f = FindFinger(e.fingerId);
        if (!f) {
            f = &fingers.emplace_back();
        }
        *f = FingerState{e.fingerId, e.position, e.position, true, true, false};
    }

    PointerEventData& data = pointers[key];
    data = PointerEventData{};
    data.pointerId = e.fingerId;
    data.button = e.button;
    data.position = e.position;
    data.pressPosition = e.position;
    data.eligibleForClick = true;
    data.clickTime = Time::time;
    GameObject* hit = RaycastTop(e.position);
    data.pointerCurrentRaycast = hit;
    if (!hit) {
        return;
    }
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) {
        pressed = GetEventHandler<IPointerClickHandler>(hit);
    }
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data);
    });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag) {
        return;
    }
    if (!data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        float threshold = DragThresholdPixels();
        if (moved.x * moved.x + moved.y * moved.y < threshold * threshold) {
            return;
        }
        data.dragging = true;
        Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (!data.pointerDrag) {
            return; // the handler ended the gesture
        }
    }
    // A drag taken over by someone else (a list around a button) cancels the press.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleMove(const Pending& e) {
    if (e.fingerId == 0) {
        Input::mouse = e.position;
    }
    if (FingerState* f = FindFinger(e.fingerId); f && f->down) {
        f->position = e.position;
    }
    for (auto& [key, data] : pointers) {
        if (key.first != e.fingerId)
            continue;
        data.delta = e.position - data.position;
        data.position = e.position;
        if (data.IsPointerMoving())
            ProcessDrag(data);
    }
}

void EventSystem::HandleUp(const Pending& e) {
    if (e.fingerId == 0) {
        Input::mouse = e.position;
        Input::held[ButtonIndex(e.button)] = false;
        Input::up[ButtonIndex(e.button)] = true;
    }
    if (e.button == PointerButton::Left) {
        if (FingerState* f = FindFinger(e.fingerId); f && f->down) {
            f->position = e.position;
            f->down = false;
            f->ended = true;
        }
    }
    auto key = std::make_pair(e.fingerId, ButtonIndex(e.button));
    auto it = pointers.find(key);
    if (it == pointers.end()) {
        return;
    }
    PointerEventData data = it->second;
    pointers.erase(it);
    data.delta = e.position - data.position;
    data.position = e.position;
    if (data.IsPointerMoving())
        ProcessDrag(data);

    GameObject* current = RaycastTop(e.position);
    data.pointerCurrentRaycast = current;
    Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
        data.clickCount = 1;
        Execute<IPointerClickHandler>(data.pointerPress.Get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.pointerDrag && data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

void EventSystem::HandleScroll(const Pending& e) {
    Input::mouse = e.position;
    Input::scroll += e.delta;
    PointerEventData data;
    data.pointerId = 0;
    data.position = e.position;
    data.scrollDelta = e.delta;
    GameObject* hit = RaycastTop(e.position);
    data.pointerCurrentRaycast = hit;
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::UpdateTouches() {
    Input::touches.clear();
    for (FingerState& f : fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.deltaPosition = f.began ? Vector2{} : f.position - f.framePosition;
        if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        Input::touches.push_back(t);
    }
    fingers.erase(
        std::remove_if(fingers.begin(), fingers.end(), [](const FingerState& f) { return f.ended; }),
        fingers.end());
    for (FingerState& f : fingers) {
        f.framePosition = f.position;
        f.began = false;
    }
}
