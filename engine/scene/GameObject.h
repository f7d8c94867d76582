// A node of the scene tree: a name, an active flag, owned children and owned components.
// Parents are raw back-pointers; destruction is deferred to the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

class Engine;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;

    Engine& engine() const { return *owningEngine; }
    GameObject* parent() const { return parentObject; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return childObjects; }
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Creates a child at the end of the child list.
    GameObject* CreateChild(const std::string& childName);
    // Takes ownership of a detached subtree (a template's output) as the last child.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    // Moves this object under another parent (nullptr: to the scene root), keeping it alive.
    void SetParent(GameObject* newParent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T> T* GetComponent() const {
        for (auto& c : componentList) {
            if constexpr (std::is_final_v<T>) {
                // Same answer as dynamic_cast for a final type, at a fraction of its cost: the tree
                // walks of drawing and raycasting ask every object for its rectangle and groups.
                if (typeid(*c) == typeid(T) && !c->destroyed)
                    return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : childObjects) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject) {
            if (auto* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto& c : componentList) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed)
                out.push_back(t);
        }
        for (auto& child : childObjects)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }

    // A direct child by name, or a path "A/B/C" below this object.
    GameObject* Find(const std::string& path) const;
    // Path from the root, "Canvas/Panel/Button".
    std::string GetPath() const;

    // Deferred to the end of the frame; the object and its subtree stop getting events at once.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps this object's root alive across scene changes.
    void DontDestroyOnLoad();
    bool IsMarkedForDestroy() const { return pendingDestroy; }

private:
    friend class Engine;
    friend class Component;
    friend class GameObjectHandle;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool nowActive);
    void SendDestroy(); // OnDisable / OnDestroy to the whole subtree, children first

    Engine* owningEngine;
    GameObject* parentObject = nullptr;
    bool active = true;
    bool pendingDestroy = false;
    bool destroySent = false;
    bool survivesSceneChange = false;
    ObjectSlots::Key slotKey;
    std::vector<std::unique_ptr<GameObject>> childObjects;
    std::vector<std::unique_ptr<Component>> componentList;
};

template <typename T> T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}
