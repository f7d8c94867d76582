// The single-instance pattern of the services: the first copy becomes `instance` and survives
// scene changes; a later copy (a scene built again) destroys itself in Awake.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

template <typename T> class SingleInstance : public Component {
public:
    static inline T* instance = nullptr;

    void Awake() override {
        if (instance && instance != this) {
            duplicate = true;
            GameObject::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        gameObject()->DontDestroyOnLoad();
        AwakeInstance();
    }
    void OnDestroy() override {
        if (instance == this) {
            OnDestroyInstance();
            instance = nullptr;
        }
    }

protected:
    // What the surviving copy does on Awake / OnDestroy.
    virtual void AwakeInstance() {}
    virtual void OnDestroyInstance() {}
    bool IsDuplicate() const { return duplicate; }

private:
    bool duplicate = false;
};
