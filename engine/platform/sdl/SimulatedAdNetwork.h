// An ad network stand-in for the desktop: a requested rewarded video "loads" after a few frames,
// and showing it plays a simulated video for a few more before the reward and the close arrive,
// in the order a real network reports them. Step() runs once per frame.
#pragma once

#include <map>
#include <string>

#include "engine/platform/AdNetwork.h"

struct SimulatedAdTiming {
    int loadFrames = 30;   // frames from a load request to a ready video (0.5 s at 60 fps)
    int videoFrames = 120; // frames the video plays before the reward (2 s)
    // Every load ends, after loadFrames, in a failure ("no fill"): a network with nothing to show.
    bool failEveryLoad = false;
};

class SimulatedAdNetwork : public AdNetwork {
public:
    explicit SimulatedAdNetwork(std::string provider, SimulatedAdTiming timing = {});

    const std::string& GetProvider() const override { return provider; }
    void Initialize(const AdNetworkConfig& config) override;
    bool IsInitialized() const override { return initialized; }
    void LoadRewardedVideo(const std::string& placementId) override;
    bool IsRewardedVideoReady(const std::string& placementId) const override;
    void ShowRewardedVideo(const std::string& placementId) override;

    void Step();
    // From the next load request on; a video already loading keeps its old timing.
    void SetTiming(SimulatedAdTiming newTiming) { timing = newTiming; }
    const SimulatedAdTiming& GetTiming() const { return timing; }
    bool IsShowing() const { return !showing.empty(); }

private:
    enum class State { Loading, Ready };
    struct Placement {
        State state = State::Loading;
        int framesLeft = 0;
        bool fails = false;
    };

    std::string provider;
    SimulatedAdTiming timing;
    bool initialized = false;
    std::map<std::string, Placement> placements;
    std::string showing; // the placement whose video plays
    int showFramesLeft = 0;
};
