#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/core/Time.h"

Engine::Engine() = default;

Engine::~Engine() {
    DestroyAllRoots(false);
    extensions.clear();
}

GameObject* Engine::CreateRoot(const std::string& name) {
    return AddRoot(std::make_unique<GameObject>(*this, name));
}

GameObject* Engine::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    bool wasActive = raw->activeInHierarchy();
    raw->parentObject = nullptr;
    rootObjects.push_back(std::move(root));
    if (!wasActive && raw->active)
        raw->PropagateActivation(true);
    return raw;
}

GameObject* Engine::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& root : rootObjects) {
        if (root->name == head && !root->pendingDestroy && root->activeInHierarchy()) {
            if (slash == std::string::npos)
                return root.get();
            GameObject* found = root->Find(path.substr(slash + 1));
            if (found && found->activeInHierarchy())
                return found;
        }
    }
    return nullptr;
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, Hook hook) {
    HookId id = nextHookId++;
    hooks.push_back(FrameHook{id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(HookId id) {
    for (auto& h : hooks) {
        if (h.id == id)
            h.hook = nullptr;
    }
    if (!inFrame) {
        std::erase_if(hooks, [](const FrameHook& h) { return !h.hook; });
    }
}

void Engine::RunFrame() {
    inFrame = true;
    Time::BeginFrame();
    auto runHooks = [this](FramePhase phase) {
        for (size_t i = 0; i < hooks.size(); ++i) {
            if (hooks[i].phase == phase && hooks[i].hook) {
                Hook hook = hooks[i].hook; // a copy: the hook may add or remove hooks
                hook();
            }
        }
    };
    auto eligible = [](Component* c) {
        return c && !c->destroyed && c->isActiveAndEnabled() && !c->owner->pendingDestroy;
    };
    runHooks(FramePhase::Input);
    runHooks(FramePhase::BeforeUpdate);

    size_t count = componentsInOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = componentsInOrder[i];
        if (eligible(c) && !c->started) {
            c->started = true;
            c->Start();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = componentsInOrder[i];
        if (eligible(c) && c->started)
            c->Update();
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = componentsInOrder[i];
        if (c && !c->destroyed && c->owner->activeInHierarchy() && !c->owner->pendingDestroy) {
            c->routines.StepAll();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = componentsInOrder[i];
        if (eligible(c) && c->started)
            c->LateUpdate();
    }
    runHooks(FramePhase::Late);
    runHooks(FramePhase::Draw);
    runHooks(FramePhase::EndOfFrame);

    FlushDestroyed();
    std::erase_if(hooks, [](const FrameHook& h) { return !h.hook; });
    inFrame = false;
    sceneManager.ApplyPendingLoad();
    if (quitRequested && !quitting) {
        Quit();
    }
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitting; ++i)
        RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !quitting; ++i) {
        RunFrame();
        if (condition())
            return true;
    }
    return condition();
}

void Engine::SendApplicationPause(bool paused) {
    size_t count = componentsInOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = componentsInOrder[i];
        if (c && !c->destroyed)
            c->OnApplicationPause(paused);
    }
}

void Engine::SendApplicationFocus(bool focused) {
    size_t count = componentsInOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = componentsInOrder[i];
        if (c && !c->destroyed)
            c->OnApplicationFocus(focused);
    }
}

void Engine::Quit() {
    if (quitting)
        return;
    if (inFrame) {
        // Tearing the tree down under the running update loop would pull it from under our feet.
        quitRequested = true;
        return;
    }
    quitting = true;
    size_t count = componentsInOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = componentsInOrder[i];
        if (c && !c->destroyed)
            c->OnApplicationQuit();
    }
    DestroyAllRoots(false);
}

void Engine::Register(Component* component) {
    component->registryIndex = componentsInOrder.size();
    componentsInOrder.push_back(component);
    component->slotTable = &slots;
    component->slotKey = slots.Acquire(component);
}

void Engine::Unregister(Component* component) {
    if (component->registryIndex < componentsInOrder.size() &&
        componentsInOrder[component->registryIndex] == component) {
        componentsInOrder[component->registryIndex] = nullptr;
    }
    if (slots.Resolve(component->slotKey) == component)
        slots.Release(component->slotKey);
}

void Engine::ScheduleDestroy(GameObject* object) {
    object->pendingDestroy = true;
    // Always at the end of a frame: the caller may be deep inside the object's own Awake.
    objectsToDestroy.push_back(object);
}

void Engine::ScheduleDestroy(Component* component) {
    componentsToDestroy.push_back(component);
}

std::unique_ptr<GameObject> Engine::Detach(GameObject* object) {
    auto& list = object->parentObject ? object->parentObject->childObjects : rootObjects;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            owned->parentObject = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Engine::FlushDestroyed() {
    // Destroy events may schedule more destruction; loop until nothing is left.
    while (!objectsToDestroy.empty() || !componentsToDestroy.empty()) {
        auto components = std::move(componentsToDestroy);
        componentsToDestroy.clear();
        for (const auto& handle : components) {
            // Gone when its object went first (it was freed with it).
            Component* c = handle.Get();
            if (!c || c->destroyed)
                continue;
            GameObject* owner = c->owner;
            c->SendDestroyEvents();
            auto& list = owner->componentList;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(objectsToDestroy);
        objectsToDestroy.clear();
        for (const GameObjectHandle& handle : objects) {
            // An object listed twice, or below one already freed, is gone by now.
            GameObject* o = handle.Get();
            if (!o || !IsInScene(o)) {
                // A detached subtree being destroyed is simply dropped by whoever holds it.
                continue;
            }
            o->SendDestroy();
            std::unique_ptr<GameObject> owned = Detach(o);
            owned.reset();
        }
    }
    CompactRegistry();
}

bool Engine::IsInScene(const GameObject* object) const {
    while (object->parentObject)
        object = object->parentObject;
    for (auto& root : rootObjects) {
        if (root.get() == object)
            return true;
    }
    return false;
}

void Engine::CompactRegistry() {
    componentsInOrder.erase(std::remove(componentsInOrder.begin(), componentsInOrder.end(), nullptr),
                            componentsInOrder.end());
    for (size_t i = 0; i < componentsInOrder.size(); ++i)
        componentsInOrder[i]->registryIndex = i;
}

void Engine::DestroyAllRoots(bool keepSurvivors) {
    std::vector<std::unique_ptr<GameObject>> doomed;
    std::vector<std::unique_ptr<GameObject>> kept;
    for (auto& root : rootObjects) {
        if (keepSurvivors && root->survivesSceneChange && !root->pendingDestroy) {
            kept.push_back(std::move(root));
        } else {
            doomed.push_back(std::move(root));
        }
    }
    rootObjects = std::move(kept);
    for (auto& root : doomed)
        root->SendDestroy();
    doomed.clear();
    objectsToDestroy.clear();
    componentsToDestroy.clear();
    CompactRegistry();
}
