#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/NotificationBridge.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Engine.h"
#include "services/AdManager.h"
#include "services/FBSDKController.h"
#include "services/NativeServices.h"

namespace {

class CountingBridge : public NotificationBridge {
public:
    Status ScheduleDailyNotification(const DailyNotification&) override {
        ++requests;
        return Error{"not available"};
    }
    Status CancelDailyNotification() override { return OkStatus(); }
    int requests = 0;
};

class CountingSink : public AnalyticsSink {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> done) override {
        initialized = true;
        done();
    }
    void LogAppActivation() override { ++activations; }
    void LogEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    bool initialized = false;
    int activations = 0;
};

// The run-long services come with the first scene; going back to the menu makes no second copy,
// so the notification is asked for once per app start, and activations follow the app's pauses.
TEST(AppServices, TheFirstSceneStartsThemAndLaterScenesLeaveThemAlone) {
    CountingBridge bridge;
    CountingSink sink;
    PlatformServices platform;
    platform.notifications = &bridge;
    platform.analytics = &sink;
    Engine engine;
    AppOptions options; // no config: the demo canvas as scene 0
    RegisterAppScenes(engine, options, &platform);
    engine.sceneManager.LoadScene(0);
    engine.RunFrames(2);
    ASSERT_NE(NativeServices::instance, nullptr);
    ASSERT_NE(FBSDKController::instance, nullptr);
    ASSERT_NE(AdManager::instance, nullptr);
    EXPECT_EQ(bridge.requests, 1);
    EXPECT_EQ(sink.activations, 1);

    NativeServices* native = NativeServices::instance;
    engine.sceneManager.LoadScene(0); // back to the menu
    engine.RunFrames(2);
    EXPECT_EQ(NativeServices::instance, native);
    EXPECT_EQ(bridge.requests, 1);
    EXPECT_EQ(sink.activations, 1);

    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_EQ(sink.activations, 2);
    EXPECT_EQ(NativeServices::instance->hour, 19) << "the desktop's deployment values";
}

} // namespace
