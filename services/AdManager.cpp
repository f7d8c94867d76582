#include "services/AdManager.h"

#include <set>
#include <tuple>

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

void AdManager::CallBack(const std::string& provider, bool rewarded) {
    if (!savedCallback) {
        return;
    }
    if (provider != savedProvider) {
        Log::Info("ads: " + provider + " reported " + (rewarded ? "a reward" : "a failure") +
                  " while the video shown is " + savedProvider + "'s; ignored");
        return;
    }
    // Taken out first: the callback may ask for the next video at once.
    auto callback = std::move(savedCallback);
    savedCallback = nullptr;
    savedProvider.clear();
    callback(rewarded);
}

int AdManager::NoteIgnoredPlacements(const std::vector<AdConfig>& list) {
    int noted = 0;
    std::set<std::tuple<std::string, int, std::string>> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const AdConfig& config = list[i];
        const std::string where = "ad placement " + std::to_string(i) + " (\"" + config.adProvider + "\", " +
                                  std::to_string(config.adKind) + ", \"" + config.adID + "\")";
        std::string why;
        if (config.adProvider != ADPROVIDER_ADMOB && config.adProvider != ADPROVIDER_CHARTBOOST &&
            config.adProvider != ADPROVIDER_COLONY) {
            why = "names no known network";
        } else if (config.adKind != ADKIND_REWARD) {
            why = "is not a rewarded video; kept, not acted on";
        } else if (config.adID.empty()) {
            why = "has an empty id";
        } else if (!seen.insert({config.adProvider, config.adKind, config.adID}).second) {
            why = "repeats an earlier entry";
        }
        if (!why.empty()) {
            Log::Info(where + " " + why);
            ++noted;
        }
    }
    return noted;
}

void AdManager::InitializeAd() {
    NoteIgnoredPlacements(listAdConfig);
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
    network.listener.onRewarded = [this](const std::string&) { CallBack(ADPROVIDER_CHARTBOOST, true); };
    network.listener.onFailedToLoad = [this](const std::string&, const std::string& message) {
        Log::Info("chartboost: rewarded video failed to load: " + message);
        CallBack(ADPROVIDER_CHARTBOOST, false);
    };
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
    network.listener.onRewarded = [this](const std::string&) { CallBack(ADPROVIDER_ADMOB, true); };
    network.listener.onClosed = [this, &network](const std::string&) {
        network.LoadRewardedVideo(andRewardBasedVideoID);
    };
    network.listener.onLeftApplication = [this, &network](const std::string&) {
        Log::Info("HandleRewardBasedVideoLeftApplication event received");
        network.LoadRewardedVideo(andRewardBasedVideoID);
    };
    // Not tagged for child-directed treatment, with the one registered test device.
    network.Initialize({andAppID, {}, testDeviceID, false});
    network.LoadRewardedVideo(andRewardBasedVideoID);
}

void AdManager::InitializeColony(AdNetwork& network) {
    network.listener = {};
    network.Initialize({andColonyAppID, GetAdZones()});
    colonyRewardZone = GetAdColonyID(ADKIND_REWARD);
    if (colonyRewardZone.empty()) {
        return;
    }
    const std::string zone = colonyRewardZone;
    network.listener.onLoaded = [this, zone](const std::string& placement) {
        if (placement == zone) {
            colonyRewardAd = true;
        }
    };
    network.listener.onFailedToLoad = [](const std::string& placement, const std::string& message) {
        Log::Info("colony: no ad for zone " + placement + ": " + message);
    };
    // An expiring ad can no longer be shown: forget it, or a show would wait for events that never come.
    auto renew = [this, zone, &network](const std::string& placement) {
        if (placement == zone) {
            colonyRewardAd = false;
        }
        network.LoadRewardedVideo(placement);
    };
    network.listener.onExpiring = renew;
    network.listener.onClosed = renew;
    network.listener.onRewarded = [this](const std::string&) { CallBack(ADPROVIDER_COLONY, true); };
    network.LoadRewardedVideo(zone);
}

std::optional<AdConfig> AdManager::AdAvailable(int adKind) const {
    if (adKind != ADKIND_REWARD || !alreadyLoad) {
        return std::nullopt; // only rewarded videos are kept ready
    }
    for (const AdConfig& config : listAdConfig) {
        if (config.adKind != adKind) {
            continue;
        }
        AdNetwork* network = FindNetwork(config.adProvider);
        if (!network) {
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
    if (savedCallback) {
        Log::Info("ads: a rewarded video was asked for while " + savedProvider +
                  "'s still had a pending callback; that callback is replaced");
    }
    savedCallback = std::move(callback);
    savedProvider = config.adProvider;
    AdNetwork* network = FindNetwork(config.adProvider);
    if (config.adProvider == ADPROVIDER_ADMOB) {
        if (network && network->IsRewardedVideoReady(andRewardBasedVideoID)) {
            network->ShowRewardedVideo(andRewardBasedVideoID);
        } else {
            CallBack(ADPROVIDER_ADMOB, false);
        }
    } else if (config.adProvider == ADPROVIDER_CHARTBOOST) {
        if (network) {
            network->ShowRewardedVideo(DEFAULT_LOCATION);
        } else {
            CallBack(ADPROVIDER_CHARTBOOST, false);
        }
    } else if (config.adProvider == ADPROVIDER_COLONY) {
        if (network && colonyRewardAd && !colonyRewardZone.empty()) {
            colonyRewardAd = false;
            network->ShowRewardedVideo(colonyRewardZone);
        } else {
            CallBack(ADPROVIDER_COLONY, false);
        }
    } else {
        Log::Info("ads: no network \"" + config.adProvider + "\" to show a video of");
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
