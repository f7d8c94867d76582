// The single-instance pattern of the services: the first copy becomes `instance` and survives
// scene changes; a later copy (a scene built again) destroys itself in Awake.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

// Every single-instance type that has had an instance, so tests can forget them all at once.
class SingleInstances {
public:
    static void ForgetAll() {
        for (auto forget : Forgetters()) {
            forget();
        }
    }

protected:
    static std::vector<void (*)()>& Forgetters() {
        static std::vector<void (*)()> forgetters;
        return forgetters;
    }
};

template <typename T> class SingleInstance : public Component, private SingleInstances {
public:
    static inline T* instance = nullptr;

    void Awake() override {
        if (instance && instance != this) {
            duplicate = true;
            GameObject::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        static const bool remembered = (Forgetters().push_back([] { instance = nullptr; }), true);
        (void)remembered;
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
