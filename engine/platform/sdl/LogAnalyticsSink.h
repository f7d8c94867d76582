// Analytics on a desktop: every report becomes a log line, and the counts stay for tests.
#pragma once

#include "engine/platform/AnalyticsSink.h"

class LogAnalyticsSink : public AnalyticsSink {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> done) override;
    void LogAppActivation() override;
    void LogEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters = {}) override;

    int GetActivationCount() const { return activations; }
    int GetEventCount() const { return events; }

private:
    bool initialized = false;
    int activations = 0;
    int events = 0;
};
