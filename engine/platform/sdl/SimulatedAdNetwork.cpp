#include "engine/platform/sdl/SimulatedAdNetwork.h"

#include <vector>

#include "engine/core/Log.h"

SimulatedAdNetwork::SimulatedAdNetwork(std::string provider, SimulatedAdTiming timing)
    : provider(std::move(provider)), timing(timing) {}

void SimulatedAdNetwork::Initialize(const AdNetworkConfig& config) {
    initialized = true;
    Log::Info("ads: " + provider + " initialized (simulated), " + std::to_string(config.zoneIds.size()) +
              " zones");
}

void SimulatedAdNetwork::LoadRewardedVideo(const std::string& placementId) {
    if (!initialized) {
        if (listener.onFailedToLoad)
            listener.onFailedToLoad(placementId, "not initialized");
        return;
    }
    Placement& placement = placements[placementId];
    if (placement.state == State::Ready)
        return;
    placement.state = State::Loading;
    placement.framesLeft = timing.loadFrames;
    placement.fails = timing.failEveryLoad;
}

bool SimulatedAdNetwork::IsRewardedVideoReady(const std::string& placementId) const {
    auto it = placements.find(placementId);
    return it != placements.end() && it->second.state == State::Ready && showing.empty();
}

void SimulatedAdNetwork::ShowRewardedVideo(const std::string& placementId) {
    if (!IsRewardedVideoReady(placementId)) {
        if (listener.onFailedToLoad)
            listener.onFailedToLoad(placementId, "no video loaded");
        return;
    }
    // A shown video is used up; the next one needs a new load, as with a real network.
    placements.erase(placementId);
    showing = placementId;
    showFramesLeft = timing.videoFrames;
    if (listener.onOpened)
        listener.onOpened(placementId);
    if (listener.onStarted)
        listener.onStarted(placementId);
}

void SimulatedAdNetwork::Step() {
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
    for (auto it = placements.begin(); it != placements.end();) {
        Placement& placement = it->second;
        if (placement.state == State::Loading && --placement.framesLeft <= 0) {
            if (placement.fails) {
                failed.push_back(it->first);
                it = placements.erase(it);
                continue;
            }
            placement.state = State::Ready;
            loaded.push_back(it->first);
        }
        ++it;
    }
    // Callbacks may load or show again; they run after the walk over the placements.
    for (const std::string& id : loaded) {
        if (listener.onLoaded)
            listener.onLoaded(id);
    }
    for (const std::string& id : failed) {
        Log::Info("ads: " + provider + " has no video for " + id + " (simulated failure)");
        if (listener.onFailedToLoad)
            listener.onFailedToLoad(id, "no fill (simulated)");
    }
    if (!showing.empty() && --showFramesLeft <= 0) {
        std::string id = std::move(showing);
        showing.clear();
        if (listener.onRewarded)
            listener.onRewarded(id);
        if (listener.onClosed)
            listener.onClosed(id);
    }
}
