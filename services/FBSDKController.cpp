#include "services/FBSDKController.h"

#include "engine/platform/AnalyticsSink.h"

void FBSDKController::Start() {
    if (IsDuplicate())
        return;
    started = true;
    ActivateApp();
}

void FBSDKController::OnApplicationPause(bool paused) {
    // Before Start the start's own report is still to come.
    if (paused || !started || IsDuplicate() || instance != this)
        return;
    ActivateApp();
}

void FBSDKController::OnDestroyInstance() {
    *alive = false;
}

void FBSDKController::ActivateApp() {
    if (!sink)
        return;
    if (sink->IsInitialized()) {
        sink->LogAppActivation();
        return;
    }
    sink->Initialize([sink = sink, alive = alive] {
        if (*alive)
            sink->LogAppActivation();
    });
}
