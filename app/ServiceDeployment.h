// The deployment values of the run-long services, read from the same --config JSON as the content
// server's addresses (each key optional; a missing file or key keeps the desktop's values):
//   "adNetworks": {"andAppID": "...", "andRewardBasedVideoID": "...", "andColonyAppID": "...",
//   "testDeviceID": "...",
//                  "simulated": {"admob": {"loadSeconds": 0.5, "videoSeconds": 2, "failEveryLoad": false}}}
//   "dailyNotification": {"actionDayNotify": "...", "hour": 19, "minute": 0,
//                         "notifyTitle": "...", "notifyContent": "..."}
// "simulated" sets the desktop's stand-in networks, so a tester can make one fail every load.
#pragma once

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Result.h"

class AdManager;
class NativeServices;

struct SimulatedNetworkValues {
    float loadSeconds = 0.5f;  // from a load request to a ready video
    float videoSeconds = 2.0f; // a shown video plays this long before the reward
    bool failEveryLoad = false;
};

struct ServiceDeployment {
    std::string andAppID = "tintara-app";
    std::string andRewardBasedVideoID = "tintara-reward";
    std::string andColonyAppID = "tintara-app";
    std::string testDeviceID = "0123456789abcdef0123456789abcdef"; // 32 hex digits
    // By network name; a network not named keeps the defaults above.
    std::map<std::string, SimulatedNetworkValues> simulated;

    std::string actionDayNotify = "tintara.action.DAILY_PICTURE";
    int hour = 19; // local time of the daily notification
    int minute = 0;
    std::string notifyTitle = "Time to color";
    std::string notifyContent = "A new picture of the day is waiting for you.";

    // Fails on bad JSON or a value of the wrong type or range; callers log it and keep the defaults.
    static Result<ServiceDeployment> Parse(const std::string& text);
    // path empty: the defaults.
    static Result<ServiceDeployment> Load(const std::string& path);

    void ApplyTo(AdManager& ads) const;
    void ApplyTo(NativeServices& services) const;
    // The desktop's stand-in networks, which step once per frame: seconds become frames at 60 a
    // second. A name without a network is logged. A template, so that this layer names no type of
    // the desktop's platform code: main() hands its desktop services in.
    template <typename StandIns> void ApplyTo(StandIns& desktop) const {
        for (const auto& [name, network] : simulated) {
            auto* standIn = desktop.FindAdNetwork(name);
            if (!standIn) {
                Log::Error("deployment config: no simulated ad network \"" + name + "\"");
                continue;
            }
            standIn->SetTiming({static_cast<int>(std::lround(network.loadSeconds * SIMULATED_FRAMES_PER_SECOND)),
                                static_cast<int>(std::lround(network.videoSeconds * SIMULATED_FRAMES_PER_SECOND)),
                                network.failEveryLoad});
        }
    }
    static constexpr float SIMULATED_FRAMES_PER_SECOND = 60;
};
