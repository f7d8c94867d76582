#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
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
        ads->testDeviceID = "0123456789abcdef0123456789abcdef";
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
    EXPECT_EQ(admob.config.testDeviceId, "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(admob.config.tagForChildDirectedTreatment);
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

TEST_F(AdManagerTest, OnlyTheColonyVideoReadyMakesColonyTheChoiceWhateverItsPlace) {
    ads->listAdConfig = {Placement("admob", AdManager::ADKIND_REWARD, "r1"),
                         Placement("colony", AdManager::ADKIND_REWARD, "z1")};
    ads->InitializeAd();
    colony.Load("z1");
    ASSERT_TRUE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD)->adProvider, "colony");
}

TEST_F(AdManagerTest, EntriesTheFrontCannotUseAreNotedAndPassedOver) {
    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
    ads->listAdConfig = {Placement("unknownnet", AdManager::ADKIND_REWARD, "u1"),
                         Placement("admob", AdManager::ADKIND_INTERSTITIAL, "i1"),
                         Placement("chartboost", AdManager::ADKIND_REWARD, ""),
                         Placement("admob", AdManager::ADKIND_REWARD, "r1"),
                         Placement("admob", AdManager::ADKIND_REWARD, "r1")};
    EXPECT_EQ(AdManager::NoteIgnoredPlacements(ads->listAdConfig), 4);
    ads->InitializeAd();
    Log::SetSink(nullptr);
    auto noted = [&](const std::string& what) {
        for (const std::string& line : lines)
            if (line.find(what) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(noted("no known network"));
    EXPECT_TRUE(noted("not a rewarded video"));
    EXPECT_TRUE(noted("empty id"));
    EXPECT_TRUE(noted("repeats an earlier entry"));

    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    admob.Load("unit");
    ASSERT_TRUE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD)->adID, "r1");
    std::vector<bool> heard;
    ads->ShowRewardAd(ads->listAdConfig[0], [&](bool rewarded) { heard.push_back(rewarded); });
    EXPECT_TRUE(heard.empty()) << "an unknown network shows nothing and answers nothing";
}

TEST_F(AdManagerTest, ANetworkThatFailsEveryLoadPassesTheChoiceToTheNext) {
    ads->listAdConfig = {Placement("admob", AdManager::ADKIND_REWARD, "r1"),
                         Placement("chartboost", AdManager::ADKIND_REWARD, "c1")};
    ads->InitializeAd();
    for (int i = 0; i < 3; ++i)
        admob.listener.onFailedToLoad("unit", "no fill");
    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    chartboost.Load(AdManager::DEFAULT_LOCATION);
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD)->adProvider, "chartboost");
}

TEST_F(AdManagerTest, ASecondShowReplacesThePendingCallback) {
    ads->listAdConfig = {Placement("colony", AdManager::ADKIND_REWARD, "z1"),
                         Placement("chartboost", AdManager::ADKIND_REWARD, "c1")};
    ads->InitializeAd();
    colony.Load("z1");
    std::vector<std::string> heard;
    ads->ShowRewardAd(ads->listAdConfig[0],
                      [&](bool r) { heard.push_back(std::string("first ") + (r ? "1" : "0")); });
    // Before the first ends: chartboost shows (it has no video, so it answers false at once).
    ads->ShowRewardAd(ads->listAdConfig[1],
                      [&](bool r) { heard.push_back(std::string("second ") + (r ? "1" : "0")); });
    chartboost.listener.onFailedToLoad(AdManager::DEFAULT_LOCATION, "no video");
    colony.listener.onRewarded("z1"); // the first video's reward finds nobody waiting
    EXPECT_EQ(heard, std::vector<std::string>{"second 0"});
}

// A load failure of one network while another's video plays must not answer for that video.
TEST_F(AdManagerTest, AnotherNetworksEventsDoNotSettleTheVideoOnScreen) {
    ads->listAdConfig = {Placement("admob", AdManager::ADKIND_REWARD, "r1")};
    ads->InitializeAd();
    admob.Load("unit");
    std::vector<bool> heard;
    ads->ShowRewardAd(ads->listAdConfig[0], [&](bool rewarded) { heard.push_back(rewarded); });
    chartboost.listener.onFailedToLoad(AdManager::DEFAULT_LOCATION, "automatic caching failed");
    EXPECT_TRUE(heard.empty());
    admob.listener.onRewarded("unit");
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(AdManagerTest, EveryNetworkAsksForTheNextVideoAfterAShowing) {
    ads->listAdConfig = {Placement("colony", AdManager::ADKIND_REWARD, "z1"),
                         Placement("chartboost", AdManager::ADKIND_REWARD, "c1"),
                         Placement("admob", AdManager::ADKIND_REWARD, "r1")};
    ads->InitializeAd();
    colony.listener.onClosed("z1");
    chartboost.listener.onClosed(AdManager::DEFAULT_LOCATION);
    admob.listener.onLeftApplication("unit");
    EXPECT_EQ(colony.loads.size(), 2u);
    EXPECT_EQ(chartboost.loads.size(), 2u);
    EXPECT_EQ(admob.loads.size(), 2u);

    // An expiring colony ad can no longer be shown: it is no longer offered, and a new one is asked for.
    colony.Load("z1");
    EXPECT_EQ(ads->AdAvailable(AdManager::ADKIND_REWARD)->adProvider, "colony");
    colony.listener.onExpiring("z1");
    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    EXPECT_EQ(colony.loads.size(), 3u);
}

TEST_F(AdManagerTest, NothingIsOfferedBeforeTheNetworksAreInitialized) {
    ads->listAdConfig = {Placement("admob", AdManager::ADKIND_REWARD, "r1")};
    admob.ready.insert("unit");
    EXPECT_FALSE(ads->AdAvailable(AdManager::ADKIND_REWARD));
    ads->InitializeAd();
    EXPECT_TRUE(ads->AdAvailable(AdManager::ADKIND_REWARD));
}

} // namespace
