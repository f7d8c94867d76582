#include "engine/platform/sdl/LogAnalyticsSink.h"

#include "engine/core/Log.h"

void LogAnalyticsSink::Initialize(std::function<void()> done) {
    if (!initialized)
        Log::Info("analytics: initialized");
    initialized = true;
    if (done)
        done();
}

void LogAnalyticsSink::LogAppActivation() {
    ++activations;
    Log::Info("analytics: app activation");
}

void LogAnalyticsSink::LogEvent(const std::string& name,
                                const std::map<std::string, std::string>& parameters) {
    ++events;
    std::string line = "analytics: event " + name;
    for (const auto& [key, value] : parameters)
        line += " " + key + "=" + value;
    Log::Info(line);
}
