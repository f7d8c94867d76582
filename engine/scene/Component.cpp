#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

Component::~Component() {
    if (owner) {
        owner->engine().Unregister(this);
    }
}

Engine& Component::engine() const {
    return owner->engine();
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && !destroyed && owner && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) {
        return;
    }
    isEnabled = value;
    if (destroyed || !owner || !owner->activeInHierarchy()) {
        return;
    }
    if (value) {
        if (!awoken) {
            awoken = true;
            Awake();
        }
        if (!enabledCalled && isEnabled) {
            enabledCalled = true;
            OnEnable();
        }
    } else if (enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

RoutineRunner::Id Component::StartRoutine(Routine routine) {
    if (destroyed) {
        return 0;
    }
    return routines.Start(std::move(routine));
}

void Component::SendDestroyEvents() {
    if (destroyed) {
        return;
    }
    if (enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
    destroyed = true;
    routines.Close();
    if (awoken) {
        OnDestroy();
    }
}
