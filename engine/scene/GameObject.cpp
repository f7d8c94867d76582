#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Engine.h"

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), owningEngine(&engine), slotKey(engine.slots.Acquire(this)) {}

GameObject::~GameObject() {
    // A subtree dropped without Destroy (a template that was never attached) still says goodbye.
    SendDestroy();
    owningEngine->slots.Release(slotKey);
    childObjects.clear();
    componentList.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parentObject) {
        if (!o->active)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (active == value) {
        return;
    }
    bool parentActive = !parentObject || parentObject->activeInHierarchy();
    active = value;
    if (parentActive) {
        PropagateActivation(value);
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    if (nowActive && !active) {
        return; // this part of the subtree stays inactive
    }
    for (size_t i = 0; i < componentList.size(); ++i) {
        Component* c = componentList[i].get();
        if (c->destroyed)
            continue;
        if (nowActive) {
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            if (c->isEnabled && !c->enabledCalled && !c->destroyed) {
                c->enabledCalled = true;
                c->OnEnable();
            }
        } else {
            if (c->enabledCalled) {
                c->enabledCalled = false;
                c->OnDisable();
            }
            // Deactivating an object ends the routines of its components.
            c->StopAllRoutines();
        }
    }
    for (size_t i = 0; i < childObjects.size(); ++i) {
        if (childObjects[i]->active) {
            childObjects[i]->PropagateActivation(nowActive);
        }
    }
}

GameObject* GameObject::CreateChild(const std::string& childName) {
    return AddChild(std::make_unique<GameObject>(*owningEngine, childName));
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    assert(child && !child->parentObject && "AddChild takes a detached object");
    GameObject* raw = child.get();
    bool wasActive = raw->activeInHierarchy();
    raw->parentObject = this;
    childObjects.push_back(std::move(child));
    bool nowActive = raw->activeInHierarchy();
    if (wasActive != nowActive) {
        raw->PropagateActivation(nowActive);
    }
    return raw;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parentObject)
        return;
    for (GameObject* p = newParent; p; p = p->parentObject) {
        assert(p != this && "SetParent would make an object its own ancestor");
    }
    std::unique_ptr<GameObject> self = owningEngine->Detach(this);
    if (newParent) {
        newParent->AddChild(std::move(self));
    } else {
        owningEngine->AddRoot(std::move(self));
    }
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parentObject ? parentObject->childObjects : owningEngine->rootObjects;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parentObject ? parentObject->childObjects : owningEngine->rootObjects;
    int current = GetSiblingIndex();
    if (current < 0)
        return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    auto& list = parentObject ? parentObject->childObjects : owningEngine->rootObjects;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

GameObject* GameObject::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& child : childObjects) {
        if (child->name == head && !child->pendingDestroy) {
            if (slash == std::string::npos)
                return child.get();
            if (GameObject* found = child->Find(path.substr(slash + 1)))
                return found;
        }
    }
    return nullptr;
}

std::string GameObject::GetPath() const {
    return parentObject ? parentObject->GetPath() + "/" + name : name;
}

void GameObject::Destroy(GameObject* object) {
    if (object && !object->pendingDestroy) {
        object->owningEngine->ScheduleDestroy(object);
    }
}

void GameObject::Destroy(Component* component) {
    if (component && component->owner && !component->destroyed) {
        component->owner->engine().ScheduleDestroy(component);
    }
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parentObject)
        root = root->parentObject;
    root->survivesSceneChange = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    componentList.push_back(std::move(component));
    owningEngine->Register(c);
    if (activeInHierarchy()) {
        c->awoken = true;
        c->Awake();
        if (c->isEnabled && !c->enabledCalled && !c->destroyed && !pendingDestroy) {
            c->enabledCalled = true;
            c->OnEnable();
        }
    }
}

void GameObject::SendDestroy() {
    if (destroySent)
        return;
    destroySent = true;
    pendingDestroy = true;
    for (size_t i = 0; i < childObjects.size(); ++i) {
        childObjects[i]->SendDestroy();
    }
    for (size_t i = 0; i < componentList.size(); ++i) {
        componentList[i]->SendDestroyEvents();
    }
}
