#include "services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"

AdNetwork* AdManager::FindNetwork(const std::string& provider) const {
    for (AdNetwork* network : networks) {
        if (network && network->GetProvider() == provider) {
            return network;
        }
    }
    return nullptr;
}

void AdManager::OnDestroyInstance() {
    if (!alreadyLoad) {
        return;
    }
    for (AdNetwork* network : networks) {
        if (network) {
            network->listener = {};
        }
    }
}

void AdManager::CallBack(bool rewarded) {
    // Taken out first: the callback may ask for the next video at once.
    auto callback = std::move(savedCallback);
    savedCallback = nullptr;
    if (callback) {
        callback(rewarded);
    }
}

void AdManager::InitializeAd() {
    if (alreadyLoad) {
        return;
    }
    if (AdNetwork* network = FindNetwork(ADPROVIDER_CHARTBOOST)) {
        InitializeChartboost(*network);
    }
    if (AdNetwork* network = FindNetwork(ADPROVIDER_ADMOB)) {
        InitializeAdmob(*network);
    }
    if (AdNetwork* network = FindNetwork(ADPROVIDER_COLONY)) {
        InitializeColony(*network);
    }
    Log::Info("ads initialised with " + std::to_string(listAdConfig.size()) + " placements");
    alreadyLoad = true;
}

void AdManager::InitializeChartboost(AdNetwork& network) {
    network.listener = {};
    network.listener.onRewarded = [this](const std::string&) { CallBack(true); };
    network.listener.onFailedToLoad = [this](const std::string&, const std::string&) { CallBack(false); };
    // Automatic caching: the network fetches the next video after each showing by itself.
    network.listener.onClosed = [&network](const std::string& placement) {
        network.LoadRewardedVideo(placement);
    };
    network.Initialize({});
    network.LoadRewardedVideo(DEFAULT_LOCATION);
}

void AdManager::InitializeAdmob(AdNetwork& network) {
    network.listener = {};
    network.listener.onLoaded = [](const std::string&) {
        Log::Info("HandleRewardBasedVideoLoaded event received");
    };
    network.listener.onFailedToLoad = [](const std::string&, const std::string& message) {
        Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    };
    network.listener.onOpened = [](const std::string&) {
        Log::Info("HandleRewardBasedVideoOpened event received");
    };
    network.listener.onStarted = [](const std::string&) {
        Log::Info("HandleRewardBasedVideoStarted event received");
    };
    network.listener.onRewarded = [this](const std::string&) { CallBack(true); };
    network.listener.onClosed = [this, &network](const std::string&) {
        network.LoadRewardedVideo(andRewardBasedVideoID);
    };
    network.Initialize({andAppID, {}});
    network.LoadRewardedVideo(andRewardBasedVideoID);
}

void AdManager::InitializeColony(AdNetwork& network) {
    network.listener = {};
    network.Initialize({andColonyAppID, GetAdZones()});
    const std::string zone = GetAdColonyID(ADKIND_REWARD);
    if (zone.empty()) {
        return;
    }
    network.listener.onLoaded = [this, zone](const std::string& placement) {
        if (placement == zone) {
            colonyRewardAd = true;
        }
    };
    network.listener.onClosed = [this, &network](const std::string& placement) {
        if (placement == GetAdColonyID(ADKIND_REWARD)) {
            colonyRewardAd = false;
        }
        network.LoadRewardedVideo(placement);
    };
    network.listener.onRewarded = [this](const std::string&) { CallBack(true); };
    network.LoadRewardedVideo(zone);
}

std::optional<AdConfig> AdManager::AdAvailable(int adKind) const {
    if (adKind != ADKIND_REWARD) {
        return std::nullopt; // only rewarded videos are kept ready
    }
    for (const AdConfig& config : listAdConfig) {
        if (config.adKind != adKind) {
            continue;
        }
        AdNetwork* network = FindNetwork(config.adProvider);
        if (!network || !alreadyLoad) {
            continue;
        }
        bool ready = false;
        if (config.adProvider == ADPROVIDER_ADMOB) {
            ready = network->IsRewardedVideoReady(andRewardBasedVideoID);
        } else if (config.adProvider == ADPROVIDER_CHARTBOOST) {
            ready = network->IsRewardedVideoReady(DEFAULT_LOCATION);
        } else if (config.adProvider == ADPROVIDER_COLONY) {
            ready = colonyRewardAd;
        }
        if (ready) {
            return config;
        }
    }
    return std::nullopt;
}

void AdManager::ShowRewardAd(const AdConfig& config, std::function<void(bool rewarded)> callback) {
    savedCallback = std::move(callback);
    AdNetwork* network = FindNetwork(config.adProvider);
    if (config.adProvider == ADPROVIDER_ADMOB) {
        if (network && network->IsRewardedVideoReady(andRewardBasedVideoID)) {
            network->ShowRewardedVideo(andRewardBasedVideoID);
        } else {
            CallBack(false);
        }
    } else if (config.adProvider == ADPROVIDER_CHARTBOOST) {
        if (network) {
            network->ShowRewardedVideo(DEFAULT_LOCATION);
        } else {
            CallBack(false);
        }
    } else if (config.adProvider == ADPROVIDER_COLONY) {
        const std::string zone = GetAdColonyID(ADKIND_REWARD);
        if (network && colonyRewardAd && !zone.empty()) {
            colonyRewardAd = false;
            network->ShowRewardedVideo(zone);
        } else {
            CallBack(false);
        }
    }
}

std::vector<std::string> AdManager::GetAdZones() const {
    std::vector<std::string> zones;
    for (const AdConfig& config : listAdConfig) {
        if (config.adProvider == ADPROVIDER_COLONY) {
            zones.push_back(config.adID);
        }
    }
    return zones;
}

std::string AdManager::GetAdColonyID(int adKind) const {
    for (const AdConfig& config : listAdConfig) {
        if (config.adProvider == ADPROVIDER_COLONY && config.adKind == adKind) {
            return config.adID;
        }
    }
    return "";
}
