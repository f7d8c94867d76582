// Starts the analytics service and reports an app activation when the app starts and each time it
// comes back from a pause. One instance for the run.
#pragma once

#include <memory>

#include "engine/scene/SingleInstance.h"

class AnalyticsSink;

class FBSDKController : public SingleInstance<FBSDKController> {
public:
    // The platform's analytics (not owned); none: nothing is reported.
    AnalyticsSink* sink = nullptr;

    void Start() override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnDestroyInstance() override;

private:
    // Reports at once when the service is ready, else from its initialisation's completion.
    void ActivateApp();

    // Cleared on destruction: a completion that arrives later must not reach a dead component.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool started = false;
};
