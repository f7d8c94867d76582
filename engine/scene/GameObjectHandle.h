// A reference to a GameObject that knows when the object is gone: Get() is nullptr from the moment
// the object is freed, in O(1), even when a new object later takes its place in memory. Event data
// and components keep these instead of raw pointers across frames.
#pragma once

#include <cstddef>

#include "engine/scene/ObjectSlots.h"

class GameObject;

class GameObjectHandle {
public:
    GameObjectHandle() = default;
    GameObjectHandle(std::nullptr_t) {}
    // Implicit, so code that found an object can store it as it would a pointer.
    GameObjectHandle(GameObject* object);

    GameObject* Get() const { return slots ? static_cast<GameObject*>(slots->Resolve(key)) : nullptr; }
    GameObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Equal when both name the same live object, or both name nothing (empty or gone).
    friend bool operator==(const GameObjectHandle& a, const GameObjectHandle& b) {
        return a.Get() == b.Get();
    }

private:
    const ObjectSlots* slots = nullptr;
    ObjectSlots::Key key;
};
