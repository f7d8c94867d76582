// One ad network as the ad front sees it: initialised with the app's ids, it loads a rewarded
// video per placement, shows it and reports what happened through the listener's callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct AdNetworkConfig {
    std::string appId;                // empty where the network needs none
    std::vector<std::string> zoneIds; // every placement (zone) the app may ask for
    // Options of every ad request: the device whose requests get test ads (32 hex digits; empty:
    // none), and whether requests are tagged for child-directed treatment.
    std::string testDeviceId = "";
    bool tagForChildDirectedTreatment = false;
};

// Every callback runs on the main thread; unset ones are skipped.
struct AdNetworkListener {
    std::function<void(const std::string& placementId)> onLoaded;
    std::function<void(const std::string& placementId, const std::string& message)> onFailedToLoad;
    std::function<void(const std::string& placementId)> onOpened;
    std::function<void(const std::string& placementId)> onStarted;
    // The user watched enough to earn the reward.
    std::function<void(const std::string& placementId)> onRewarded;
    // The video went away, rewarded or not; a new one may be loaded.
    std::function<void(const std::string& placementId)> onClosed;
    // The user left the app from the video (a tap on its link); the video is gone.
    std::function<void(const std::string& placementId)> onLeftApplication;
    // A loaded video is about to expire unshown; it can no longer be shown.
    std::function<void(const std::string& placementId)> onExpiring;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The configuration's name of the network ("admob", "chartboost", "colony").
    virtual const std::string& GetProvider() const = 0;
    virtual void Initialize(const AdNetworkConfig& config) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadRewardedVideo(const std::string& placementId) = 0;
    virtual bool IsRewardedVideoReady(const std::string& placementId) const = 0;
    // Shows a loaded video; without one the listener hears onFailedToLoad.
    virtual void ShowRewardedVideo(const std::string& placementId) = 0;

    AdNetworkListener listener;
};
