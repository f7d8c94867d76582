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
    for (auto& [id, placement] : placements) {
        if (placement.state == State::Loading && --placement.framesLeft <= 0) {
            placement.state = State::Ready;
            loaded.push_back(id);
        }
    }
    // Callbacks may load or show again; they run after the walk over the placements.
    for (const std::string& id : loaded) {
        if (listener.onLoaded)
            listener.onLoaded(id);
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
