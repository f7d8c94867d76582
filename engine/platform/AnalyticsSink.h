// The analytics service: initialised once, then told of app activations and named events.
#pragma once

#include <functional>
#include <map>
#include <string>

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    virtual bool IsInitialized() const = 0;
    // done runs once, on the main thread, when the service is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    // The service's standard app-activation event: the app started or came back to the front.
    virtual void LogAppActivation() = 0;
    virtual void LogEvent(const std::string& name,
                          const std::map<std::string, std::string>& parameters = {}) = 0;
};
