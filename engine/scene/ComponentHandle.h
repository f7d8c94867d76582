// A reference to a component of type T that reads as nullptr once the component is gone
// (removed, or freed with its object), in O(1), even when a new one later takes its place in
// memory. Fields that name another widget (a scroll view's content, a button's target graphic)
// are these, so a destroyed widget is never reached through a stale pointer.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

template <typename T> class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(std::nullptr_t) {}
    // Implicit, so a builder assigns a component as it would a pointer. It must be attached.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComponentHandle(U* component) {
        if (component) {
            const Component* base = component;
            assert(base->slotTable && "a component handle needs a component added to an object");
            slots = base->slotTable;
            key = base->slotKey;
        }
    }

    T* Get() const {
        if (!slots)
            return nullptr;
        return static_cast<T*>(static_cast<Component*>(slots->Resolve(key)));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Equal when both name the same live component, or both name nothing.
    friend bool operator==(const ComponentHandle& a, const ComponentHandle& b) { return a.Get() == b.Get(); }

private:
    const ObjectSlots* slots = nullptr;
    ObjectSlots::Key key;
};
