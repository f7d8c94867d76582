// A behaviour attached to a GameObject. The engine calls the virtual events; long work runs as
// routines that belong to the component and end when it is destroyed.
#pragma once

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/ObjectSlots.h"

class GameObject;
class Engine;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Engine events, in the order the engine sends them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The window lost or regained the keyboard focus; the app keeps running (a desktop user
    // switches windows all the time), so this is the moment to keep work, not to stop anything.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return owner; }
    Engine& engine() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    RoutineRunner::Id StartRoutine(Routine routine);
    void StopRoutine(RoutineRunner::Id id) { routines.Stop(id); }
    void StopAllRoutines() { routines.StopAll(); }
    RoutineRunner& GetRoutines() { return routines; }

    template <typename T> T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    template <typename> friend class ComponentHandle;
    // OnDisable (if enabled), then OnDestroy (if awoken); routines end. Once only.
    void SendDestroyEvents();

    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false; // OnEnable sent and not yet matched by OnDisable
    bool destroyed = false;
    size_t registryIndex = 0;               // slot in the engine's creation-order list
    const ObjectSlots* slotTable = nullptr; // set when attached
    ObjectSlots::Key slotKey;
    RoutineRunner routines;
};
