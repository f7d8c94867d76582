// Routes pointer input to the widget tree. Backends and scripts inject raw pointer events at any
// time; the input phase of the next frame turns them into press, release, click, drag and scroll
// events on the top-most raycast target, and fills the per-frame touch list of Input. One per
// engine, created after it and kept while frames run.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"

class Engine;
class GameObject;
class Graphic;

class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    // Screen pixels, origin bottom-left. The mouse is finger 0; touches use their finger ids.
    void InjectPointerDown(int fingerId, Vector2 screenPos, PointerButton button = PointerButton::Left);
    // A move of a finger that is not down only updates the mouse position (finger 0).
    void InjectPointerMove(int fingerId, Vector2 screenPos);
    void InjectPointerUp(int fingerId, Vector2 screenPos, PointerButton button = PointerButton::Left);
    // delta in wheel notches; y > 0 away from the user.
    void InjectScroll(Vector2 screenPos, Vector2 delta);

    // Handles the injected events in order; the input phase calls it, tests may call it directly.
    void Process();

    // The top-most raycast target under the point (nullptr if none), respecting canvas groups
    // that do not block and clipping masks.
    GameObject* RaycastTop(Vector2 screenPos) const;
    // Every target under the point, top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPos) const;

    // Movement before a press turns into a drag, in pixels at 160 dpi; scaled by Screen::dpi.
    float pixelDragThreshold = 10.0f;
    float DragThresholdPixels() const;

    // Whether some finger is down over a raycast target.
    bool IsPointerOverGameObject(int fingerId) const;
    Engine& engine() const { return owner; }

private:
    enum class Kind { Down, Move, Up, Scroll };
    struct Pending {
        Kind kind;
        int fingerId;
        Vector2 position;
        PointerButton button;
        Vector2 delta;
    };
    struct FingerState {
        int fingerId = 0;
        Vector2 position;
        Vector2 framePosition; // at the end of the previous frame
        bool down = false;
        bool began = false;
        bool ended = false;
    };

    void HandleDown(const Pending& e);
    void HandleMove(const Pending& e);
    void HandleUp(const Pending& e);
    void HandleScroll(const Pending& e);
    void ProcessDrag(PointerEventData& data);
    void UpdateTouches();
    FingerState* FindFinger(int fingerId);

    Engine& owner;
    std::shared_ptr<EventSystem*> self; // the frame hooks hold this; cleared on destruction
    std::vector<Pending> pending;
    std::map<std::pair<int, int>, PointerEventData> pointers; // (finger, button) while pressed
    std::vector<FingerState> fingers; // primary button / touch fingers, in the order they went down
};
