/*
 * Checks how a deployment's JSON text becomes service settings and how command line arguments
 * become application options. A successful Parse yields values that start from the desktop
 * defaults and are overwritten by the keys present, while a refused text yields an error message
 * instead. ApplyTo then hands the values to an ad manager, to the native services or to the
 * desktop's simulated networks, and the tests read the outcome at the receiving object. Results
 * are asserted before they are dereferenced, because a refused input has no values to look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ServiceDeployment.h"
#include "engine/platform/sdl/DesktopServices.h"
#include "engine/storage/JsonReader.h"
#include "services/AdManager.h"
#include "services/NativeServices.h"

namespace {

// A text with neither adNetworks nor dailyNotification is still valid: the unrelated categoryUrl
// key raises no error, and defaults such as 19:00 for the notification stay in place.
TEST(ServiceDeployment, ADeploymentWithoutServiceValuesKeepsTheDesktopOnes) {
    auto values = ServiceDeployment::Parse(R"({"categoryUrl":"https://h/c.json"})");
    ASSERT_TRUE(values) << values.error();
    EXPECT_EQ(values->andAppID, "tintara-app");
    EXPECT_EQ(values->andRewardBasedVideoID, "tintara-reward");
    EXPECT_EQ(values->hour, 19);
    EXPECT_EQ(values->minute, 0);
    EXPECT_TRUE(values->simulated.empty());
    // An empty argument to Load is a success, not a failure to find a file, and gives the same
    // default title as a deployment that leaves the services out.
    auto none = ServiceDeployment::Load("");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->notifyTitle, values->notifyTitle);
}

TEST(ServiceDeployment, ReadsTheIdsTheNotificationAndTheSimulatedNetworks) {
    auto values = ServiceDeployment::Parse(R"({
        "adNetworks": {"andAppID": "app-1", "andRewardBasedVideoID": "unit-1", "andColonyAppID": "colony-1",
                       "testDeviceID": "FEDCBA9876543210fedcba9876543210",
                       "simulated": {"admob": {"failEveryLoad": true}, "colony": {"loadSeconds": 2, "videoSeconds": 0.25}}},
        "dailyNotification": {"actionDayNotify": "act", "hour": 8, "minute": 45, "notifyTitle": "T", "notifyContent": "C"}})");
    ASSERT_TRUE(values) << values.error();
    AdManager ads;
    values->ApplyTo(ads);
    EXPECT_EQ(ads.andAppID, "app-1");
    EXPECT_EQ(ads.andRewardBasedVideoID, "unit-1");
    EXPECT_EQ(ads.andColonyAppID, "colony-1");
    // The ID mixes upper and lower case hex digits; both are accepted, and the text arrives with
    // its case unchanged.
    EXPECT_EQ(ads.testDeviceID, "FEDCBA9876543210fedcba9876543210");
    NativeServices native;
    values->ApplyTo(native);
    EXPECT_EQ(native.actionDayNotify, "act");
    EXPECT_EQ(native.hour, 8);
    EXPECT_EQ(native.minute, 45);
    EXPECT_EQ(native.notifyTitle, "T");
    EXPECT_EQ(native.notifyContent, "C");
    ASSERT_EQ(values->simulated.size(), 2u);
    EXPECT_TRUE(values->simulated.at("admob").failEveryLoad);
    // The admob entry sets failEveryLoad alone, so its load time keeps the default of half a
    // second: keys are filled in one by one, not per network.
    EXPECT_FLOAT_EQ(values->simulated.at("admob").loadSeconds, 0.5f);
    EXPECT_FLOAT_EQ(values->simulated.at("colony").loadSeconds, 2);
    EXPECT_FLOAT_EQ(values->simulated.at("colony").videoSeconds, 0.25f);
}

TEST(ServiceDeployment, SetsTheDesktopsStandInNetworksSoATesterCanMakeOneFail) {
    // The name "nosuch" belongs to no network, yet neither Parse nor ApplyTo fails on it, so a
    // misspelt name shows up only as a network that does not change.
    auto values = ServiceDeployment::Parse(R"({"adNetworks": {"simulated": {
        "admob": {"failEveryLoad": true, "loadSeconds": 0.1}, "chartboost": {"videoSeconds": 1}, "nosuch": {}}}})");
    ASSERT_TRUE(values) << values.error();
    DesktopServicesConfig config;
    config.urlLaunch = UrlLaunch::RecordOnly;
    DesktopServices desktop(config);
    values->ApplyTo(desktop);
    EXPECT_TRUE(desktop.FindAdNetwork("admob")->GetTiming().failEveryLoad);
    // Seconds become frames at 60 per second: 0.1 gives 6 and 1 gives 60. Chartboost names no load
    // time, so its default 0.5 gives 30, and colony, which is not named, does not fail its loads.
    EXPECT_EQ(desktop.FindAdNetwork("admob")->GetTiming().loadFrames, 6);
    EXPECT_EQ(desktop.FindAdNetwork("chartboost")->GetTiming().videoFrames, 60);
    EXPECT_EQ(desktop.FindAdNetwork("chartboost")->GetTiming().loadFrames, 30);
    EXPECT_FALSE(desktop.FindAdNetwork("colony")->GetTiming().failEveryLoad);

    // Through the ad front: the failing network never offers a video, the next one does.
    AdManager ads;
    // The failing admob comes first in both lists, so getting chartboost below shows that the
    // front went past an entry that had no video.
    ads.networks = {desktop.FindAdNetwork("admob"), desktop.FindAdNetwork("chartboost")};
    ads.listAdConfig.resize(2);
    ads.listAdConfig[0].adProvider = "admob";
    ads.listAdConfig[1].adProvider = "chartboost";
    ads.listAdConfig[0].adKind = ads.listAdConfig[1].adKind = AdManager::ADKIND_REWARD;
    ads.listAdConfig[0].adID = "a", ads.listAdConfig[1].adID = "c";
    ads.InitializeAd();
    // Forty steps outlast chartboost's 30 load frames as well as admob's 6. With fewer than 30
    // steps no network would have a video ready and the assertion after the loop would fail.
    for (int frame = 0; frame < 40; ++frame)
        desktop.Step();
    ASSERT_TRUE(ads.AdAvailable(AdManager::ADKIND_REWARD));
    EXPECT_EQ(ads.AdAvailable(AdManager::ADKIND_REWARD)->adProvider, "chartboost");
}

TEST(ServiceDeployment, RefusesValuesOfTheWrongTypeOrRange) {
    // One fault per text, so each refusal has a single cause. Hours end at 23, a numeric string is
    // not a number, and a device ID needs 32 hex digits: "1234" is too short, and the other has
    // the right length but ends in "g". The last two are an array where an object is needed and a
    // text that breaks off.
    for (const char* text : {
             R"({"dailyNotification": {"hour": 24}})",
             R"({"dailyNotification": {"minute": -1}})",
             R"({"dailyNotification": {"hour": "19"}})",
             R"({"dailyNotification": []})",
             R"({"adNetworks": {"andAppID": 5}})",
             R"({"adNetworks": {"testDeviceID": "1234"}})",
             R"({"adNetworks": {"testDeviceID": "0123456789abcdef0123456789abcdeg"}})",
             R"({"adNetworks": {"simulated": {"admob": {"loadSeconds": -1}}}})",
             R"({"adNetworks": {"simulated": {"admob": {"failEveryLoad": "yes"}}}})",
             R"({"adNetworks": {"simulated": {"admob": 3}}})",
             "[1]",
             "{",
         }) {
        EXPECT_FALSE(ServiceDeployment::Parse(text)) << text;
    }
}

TEST(ServiceDeployment, ReadsByTheDocumentRules) {
    auto marked =
        ServiceDeployment::Parse(std::string(JsonReader::UTF8_BOM) + R"({"dailyNotification":{"hour":7}})");
    ASSERT_TRUE(marked) << marked.error();
    EXPECT_EQ(marked->hour, 7);
    // The brackets are balanced, so depth is the only thing wrong with the text; the error message
    // is checked too, since a plain syntax error would also make Parse fail.
    const int levels = JsonReader::MAX_DEPTH + 10;
    auto deep =
        ServiceDeployment::Parse(R"({"x":)" + std::string(levels, '[') + std::string(levels, ']') + "}");
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.error().find("nests too deep"), std::string::npos) << deep.error();
}

TEST(AppOptions, EveryToolSceneOpensByNameAndTheHelpListsThem) {
    for (const char* scene :
         {"library", "demo", "gestures", "test", "test-game", "test-compression", "generator"}) {
        auto options = AppOptions::Parse({"--scene", scene});
        ASSERT_TRUE(options) << scene;
        EXPECT_EQ(options->scene, scene);
        // The two spaces before and the one after the name make this a whole-word search: without
        // the trailing space, "test" would be found in the line for "test-game" even if its own
        // line were gone.
        EXPECT_NE(std::string(AppOptions::Usage()).find(std::string("  ") + scene + " "), std::string::npos)
            << scene;
    }
    EXPECT_FALSE(AppOptions::Parse({"--scene", "nowhere"}));
    auto help = AppOptions::Parse({"--help"});
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
}

// The headless frame's density and pixel ratio: numbers in range, the whole argument.
TEST(AppOptions, DpiAndPixelRatioTakeNumbersInRangeOnly) {
    // The numbers are compared only when ok is true; in refused cases they are mere fillers. An
    // option that is not given keeps its default, 0 for dpi and 1 for ratio, as the first two
    // cases show.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        float dpi, ratio;
    };
    const std::vector<Case> cases = {
        {{"--dpi", "132"}, true, 132, 1},
        {{"--pixel-ratio", "2"}, true, 0, 2},
        {{"--pixel-ratio", "1.5", "--dpi", "264.5"}, true, 264.5f, 1.5f},
        {{"--dpi", "0"}, false, 0, 0},
        {{"--dpi", "132dpi"}, false, 0, 0},
        {{"--dpi"}, false, 0, 0},
        {{"--pixel-ratio", "0.5"}, false, 0, 0},
        {{"--pixel-ratio", "9"}, false, 0, 0},
        {{"--pixel-ratio", "nan"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The lone "--dpi" case has no second argument, so the label must not read args[1] there.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
        auto options = AppOptions::Parse(c.args);
        ASSERT_EQ(static_cast<bool>(options), c.ok);
        if (c.ok) {
            // Exact comparison works because 264.5 and 1.5 have exact binary forms; a case such as
            // 1.1 would need care that both sides round to the same float.
            EXPECT_EQ(options->dpi, c.dpi);
            EXPECT_EQ(options->pixelRatio, c.ratio);
        }
    }
}

} // namespace
