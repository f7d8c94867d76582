// The frame loop and the scene roots. Each frame: input hooks → Start/Update of active components
// (creation order) → routines → LateUpdate and late hooks (layout, animation) → draw hooks →
// deferred destruction and scene loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/ComponentHandle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/GameObjectHandle.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/scene/SceneManager.h"

enum class FramePhase { Input, BeforeUpdate, Late, Draw, EndOfFrame };

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    SceneManager sceneManager{*this};

    GameObject* CreateRoot(const std::string& name);
    GameObject* AddRoot(std::unique_ptr<GameObject> root);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return rootObjects; }
    // First active object with this name or path "A/B/C" from a root.
    GameObject* Find(const std::string& path) const;

    using Hook = std::function<void()>;
    using HookId = unsigned long;
    HookId AddFrameHook(FramePhase phase, Hook hook);
    // Safe from inside a hook; the hook is not called again.
    void RemoveFrameHook(HookId id);

    void RunFrame();
    void RunFrames(int frames);
    // Runs until the condition holds (checked after each frame); false if maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Sends OnApplicationQuit, then destroys every object; the loop owner stops after this.
    void Quit();
    bool IsQuitting() const { return quitting; }
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    // Every live component, in creation order (destroyed ones are null until the sweep).
    const std::vector<Component*>& GetComponents() const { return componentsInOrder; }

    // State that a layer above keeps per engine (the UI's enabled canvases, say), so it can find
    // its objects without walking the tree. Made with T(Engine&) on first use; destroyed with the
    // engine, after every object.
    template <typename T> T& GetExtension() {
        if (T* found = FindExtension<T>())
            return *found;
        auto made = std::make_shared<T>(*this);
        T* raw = made.get();
        extensions.emplace_back(std::type_index(typeid(T)), std::move(made));
        return *raw;
    }
    // nullptr until GetExtension made it.
    template <typename T> T* FindExtension() const {
        for (auto& [type, extension] : extensions) {
            if (type == std::type_index(typeid(T)))
                return static_cast<T*>(extension.get());
        }
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class GameObjectHandle;

    void Register(Component* component);
    void Unregister(Component* component);
    void ScheduleDestroy(GameObject* object);
    void ScheduleDestroy(Component* component);
    void FlushDestroyed();
    void DestroyAllRoots(bool keepSurvivors);
    void CompactRegistry();
    std::unique_ptr<GameObject> Detach(GameObject* object);

    bool IsInScene(const GameObject* object) const;

    // First, so that it outlives every object and extension.
    ObjectSlots slots;
    std::vector<std::unique_ptr<GameObject>> rootObjects;
    std::vector<GameObject*> survivors;
    std::vector<Component*> componentsInOrder;
    std::vector<GameObjectHandle> objectsToDestroy;
    std::vector<ComponentHandle<Component>> componentsToDestroy;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions;
    struct FrameHook {
        HookId id;
        FramePhase phase;
        Hook hook; // empty once removed; swept after the frame
    };
    std::vector<FrameHook> hooks;
    HookId nextHookId = 1;
    bool quitting = false;
    bool quitRequested = false;
    bool inFrame = false;
};
