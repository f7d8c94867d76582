// Analytics on a desktop, with no network: every report becomes one JSON line appended to a local
// file in the data folder ({"event":"app_activation","time":"yyyy-MM-ddTHH:mm:ssZ"}). The settings
// store key SETTING_ENABLE_ANALYTICS = 0 turns the writing off; the counts go on for tests.
#pragma once

#include <string>

#include "engine/platform/AnalyticsSink.h"

class FileAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* SETTING_ENABLE_ANALYTICS = "setting_enable_analytics";
    static constexpr const char* APP_ACTIVATION = "app_activation";

    // folder empty: the persistent data folder at the time of each report.
    explicit FileAnalyticsSink(std::string folder = "");

    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> done) override;
    void LogAppActivation() override;
    void LogEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters = {}) override;

    // Off while the settings store holds 0 under SETTING_ENABLE_ANALYTICS; on by default.
    static bool IsEnabled();
    std::string GetFilePath() const;
    int GetActivationCount() const { return activations; }
    int GetEventCount() const { return events; }

private:
    void Append(const std::string& name, const std::map<std::string, std::string>& parameters);

    std::string folder;
    bool initialized = false;
    int activations = 0;
    int events = 0;
};
