// The app's single front to the ad networks: takes the placement list the main menu downloads,
// initialises the networks once, keeps a rewarded video ready on each and shows one on request.
// One instance for the whole run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog/AdConfig.h"
#include "engine/scene/SingleInstance.h"

class AdNetwork;

class AdManager : public SingleInstance<AdManager> {
public:
    static constexpr int ADKIND_BANNER = 1001;
    static constexpr int ADKIND_INTERSTITIAL = 1002;
    static constexpr int ADKIND_REWARD = 1003;
    static constexpr const char* ADPROVIDER_ADMOB = "admob";
    static constexpr const char* ADPROVIDER_CHARTBOOST = "chartboost";
    static constexpr const char* ADPROVIDER_COLONY = "colony";
    // The placement the "chartboost" network caches its rewarded video for.
    static constexpr const char* DEFAULT_LOCATION = "Default";

    // Deployment values.
    std::string andAppID;              // "admob" application id
    std::string andRewardBasedVideoID; // "admob" rewarded-video unit id
    std::string andColonyAppID;        // "colony" application id
    std::string testDeviceID;          // the registered test device of the "admob" requests, 32 hex digits

    // The platform's networks (not owned; they outlive every scene). A provider without a network
    // here never has a video.
    std::vector<AdNetwork*> networks;

    // The placements, in order of preference; filled by the main menu.
    std::vector<AdConfig> listAdConfig;
    bool alreadyLoad = false;
    bool colonyRewardAd = false; // a "colony" video for the rewarded zone has been received
    std::function<void(bool rewarded)> savedCallback;

    // Initialises the networks with the placements; only the first call does anything beyond
    // noting what in the list will be ignored.
    void InitializeAd();
    // The first placement of that kind whose network has an ad of it ready, in list order.
    std::optional<AdConfig> AdAvailable(int adKind) const;
    // Shows the rewarded video of the placement's network; the callback hears true when the user
    // earned the reward, false when no video could be shown. Replaces an earlier pending callback.
    void ShowRewardAd(const AdConfig& config, std::function<void(bool rewarded)> callback);
    // The "adID" of every "colony" placement, in list order.
    std::vector<std::string> GetAdZones() const;
    // The "adID" of the first "colony" placement of that kind, or "".
    std::string GetAdColonyID(int adKind) const;

    // One log line per placement the front will not act on: an unknown network, a kind other than
    // the rewarded video, an empty id, an entry listed twice. Returns how many were noted.
    static int NoteIgnoredPlacements(const std::vector<AdConfig>& list);

protected:
    // The networks outlive this instance: they must stop calling into it.
    void OnDestroyInstance() override;

private:
    AdNetwork* FindNetwork(const std::string& provider) const;
    // Settles the pending callback, but only for a show on that network: another network's late
    // load failure or reward must not answer for the video on screen.
    void CallBack(const std::string& provider, bool rewarded);
    void InitializeChartboost(AdNetwork& network);
    void InitializeAdmob(AdNetwork& network);
    void InitializeColony(AdNetwork& network);

    std::string savedProvider;    // the network of the show savedCallback waits for
    std::string colonyRewardZone; // the rewarded zone the "colony" network was set up with
};
