#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AdNetwork.h"
#include "engine/scene/Engine.h"
#include "services/AdManager.h"

namespace {

// A network whose videos are ready when the test says so.
class FakeNetwork : public AdNetwork {
public:
    explicit FakeNetwork(std::string name) : provider(std::move(name)) {}
    const std::string& GetProvider() const override { return provider; }
    void Initialize(const AdNetworkConfig& c) override {
        ++initializations;
        config = c;
    }
    bool IsInitialized() const override { return initializations > 0; }
    void LoadRewardedVideo(const std::string& placement) override { loads.push_back(placement); }
    bool IsRewardedVideoReady(const std::string& placement) const override {
        return ready.count(placement) > 0;
    }
    void ShowRewardedVideo(const std::string& placement) override { shown.push_back(placement); }
    // The network reports a loaded video.
    void Load(const std::string& placement) {
        ready.insert(placement);
        if (listener.onLoaded) {
            listener.onLoaded(placement);
        }
    }

    std::string provider;
    int initializations = 0;
    AdNetworkConfig config;
    std::vector<std::string> loads;
    std::vector<std::string> shown;
    std::set<std::string> ready;
};

AdConfig Placement(const char* provider, int kind, const char* id) {
    AdConfig c;
    c.adProvider = provider;
    c.adKind = kind;
    c.adID = id;
    return c;
}

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads = engine.CreateRoot("Services")->AddComponent<AdManager>();
        ads->andAppID = "app";
        ads->andRewardBasedVideoID = "unit";
        ads->andColonyAppID = "colonyApp";
        ads->networks = {&admob, &chartboost, &colony};
    }

    // The networks outlive the engine, as the platform's do.
    FakeNetwork admob{"admob"};
    FakeNetwork chartboost{"chartboost"};
    FakeNetwork colony{"colony"};
    Engine engine;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, AvailableTakesTheFirstReadyPlacementInListOrder) {
    ads->listAdConfig = {Placement("colony", AdManager::ADKIND_REWARD, "z1"),
                         Placement("admob", AdManager::ADKIND_REWARD, "r1"),
                         Placement("colony", AdManager::ADKIND_BANNER, "z2")};
    ads->InitializeAd();
    EXPECT_EQ(colony.config.appId, "colonyApp");
    EXPECT_EQ(colony.config.zoneIds, (std::vector<std::string>{"z1", "z2"}));
    EXPECT_EQ(colony.loads, std::vector<std::string>{"z1"});
    EXPECT_EQ(admob.config.appId, "app");
    EXPECT_EQ(admob.loads, std::vector<std::string>{"unit"});
    EXPECT_EQ(chartboost.loads, std::vector<std::string>{AdManager::DEFAULT_LOCATION});

    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    admob.Load("unit");
    ASSERT_TRUE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD)->adProvider, "admob");
    colony.Load("z1");
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD)->adProvider, "colony");
    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_BANNER));

    ads->listAdConfig.clear();
    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_INTERSTITIAL));
}

TEST_F(AdManagerTest, OnlyTheFirstInitializationInitializesTheNetworks) {
    ads->listAdConfig = {Placement("admob", AdManager::ADKIND_REWARD, "r1")};
    ads->InitializeAd();
    ads->listAdConfig = {Placement("chartboost", AdManager::ADKIND_REWARD, "c1")};
    ads->InitializeAd();
    EXPECT_EQ(admob.initializations, 1);
    EXPECT_EQ(chartboost.initializations, 1);
    admob.Load("unit");
    chartboost.Load(AdManager::DEFAULT_LOCATION);
    // The new list is the one searched.
    ASSERT_TRUE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD)->adProvider, "chartboost");
}

TEST_F(AdManagerTest, ShowRewardAdReportsTheRewardOrThatNoVideoCouldBeShown) {
    ads->listAdConfig = {Placement("admob", AdManager::ADKIND_REWARD, "r1"),
                         Placement("colony", AdManager::ADKIND_REWARD, "z1")};
    ads->InitializeAd();
    std::vector<bool> heard;
    auto record = [&](bool rewarded) { heard.push_back(rewarded); };

    // No loaded video: false at once.
    ads->ShowRewardAd(ads->listAdConfig[0], record);
    ads->ShowRewardAd(ads->listAdConfig[1], record);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));

    admob.Load("unit");
    ads->ShowRewardAd(ads->listAdConfig[0], record);
    EXPECT_EQ(admob.shown, std::vector<std::string>{"unit"});
    admob.listener.onRewarded("unit");
    admob.listener.onRewarded("unit"); // a callback runs once
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
    admob.listener.onClosed("unit");
    EXPECT_EQ(admob.loads.size(), 2u); // the next video is asked for

    colony.Load("z1");
    ads->ShowRewardAd(ads->listAdConfig[1], record);
    EXPECT_EQ(colony.shown, std::vector<std::string>{"z1"});
    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_REWARD) &&
                 ads->AdAvailable(AdManager::ADKIND_REWARD)->adProvider == "colony");
    colony.listener.onRewarded("z1");
    EXPECT_EQ(heard.back(), true);
}

} // namespace
