/*
 * Checks the start of the native services: a GUID made once and kept in the preferences, one daily
 * notification request for each app start, and app activations reported to an analytics sink. Two
 * fakes record what the components ask of the platform, and can be told to fail or to finish late.
 * A component gets its fake and settings after it is added and before the first frame runs, since
 * its start uses them. An app start is imitated by a new Engine, and state kept outside it has to
 * be dropped by hand in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/NotificationBridge.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/FBSDKController.h"
#include "services/NativeServices.h"

namespace {

// Records each request, including those it then refuses. An empty failWith means success; other
// text comes back as the error.
class FakeBridge : public NotificationBridge {
public:
    Status ScheduleDailyNotification(const DailyNotification& notification) override {
        requests.push_back(notification);
        if (!failWith.empty())
            return Error{failWith};
        return OkStatus();
    }
    Status CancelDailyNotification() override { return OkStatus(); }
    std::vector<DailyNotification> requests;
    std::string failWith;
};

// An analytics service that is ready only once its initialisation completes, which the test holds back.
class FakeSink : public AnalyticsSink {
public:
    bool IsInitialized() const override { return initialized; }
    // Keeps the callback instead of running it, so a test can look at the time between the start
    // and the completion, or destroy the component in it.
    void Initialize(std::function<void()> done) override {
        ++initializations;
        pending = std::move(done);
    }
    void LogAppActivation() override { ++activations; }
    void LogEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    // Sets the flag before running the callback, so that code called from it already sees the sink
    // as ready. Without an earlier Initialize there is no callback and only the flag changes.
    void Complete() {
        initialized = true;
        if (auto done = std::move(pending))
            done();
    }
    bool initialized = false;
    int initializations = 0;
    int activations = 0;
    std::function<void()> pending;
};

// Lower-case hex only. The third group starts with the version digit 4, and the fourth with 8, 9,
// a or b, the variant bits 10. 32 digits and 4 hyphens give the 36 characters checked below.
const std::regex GUID_V4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

TEST(NativeServices, NewGuidsAreRandomVersionFourInTheirTextForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        std::string id = NativeServices::NewGuid();
        EXPECT_EQ(id.size(), 36u);
        EXPECT_TRUE(std::regex_match(id, GUID_V4)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 64u);
}

class NativeServicesTest : public ::testing::Test {
protected:
    // One app start: a scene with the services, as the first scene of a run makes them.
    NativeServices* StartScene(Engine& engine) {
        GameObject* object = engine.CreateRoot("NativeServices");
        auto* native = object->AddComponent<NativeServices>();
        // Set before the first frame, because the request goes out in it and already carries these
        // values.
        native->bridge = &bridge;
        native->actionDayNotify = "daily";
        native->hour = 19;
        native->minute = 30;
        native->notifyTitle = "Time to color";
        engine.RunFrame();
        return native;
    }
    // Belongs to the fixture and not to an engine, so its requests add up over several app starts.
    FakeBridge bridge;
};

TEST_F(NativeServicesTest, TheInstallationIdIsMadeOnTheFirstStartOnly) {
    {
        // The inner block destroys the engine before the next start, as the end of a run would.
        Engine engine;
        StartScene(engine);
    }
    const std::string id = PlayerPrefs::GetString(NativeServices::NOTIFICATION_ID);
    EXPECT_TRUE(std::regex_match(id, GUID_V4)) << id;
    SingleInstances::ForgetAll(); // the next app start
    PlayerPrefs::Reload();
    {
        Engine engine;
        StartScene(engine);
    }
    // The second start finds the stored id and must leave it as it is; only the notification
    // request is repeated.
    EXPECT_EQ(PlayerPrefs::GetString(NativeServices::NOTIFICATION_ID), id);
    EXPECT_EQ(bridge.requests.size(), 2u) << "once per app start";
    EXPECT_EQ(bridge.requests[0].action, "daily");
    EXPECT_EQ(bridge.requests[0].hour, 19);
    EXPECT_EQ(bridge.requests[0].minute, 30);
}

TEST_F(NativeServicesTest, AStoredIdThatIsNoGuidIsKeptAndAnEmptyOneReplaced) {
    PlayerPrefs::SetString(NativeServices::NOTIFICATION_ID, "legacy-id");
    // The stored text is not checked against the GUID form: any non-empty value stays, so an
    // installation keeps its identity.
    EXPECT_EQ(NativeServices::EnsureInstallationId(), "legacy-id");
    PlayerPrefs::SetString(NativeServices::NOTIFICATION_ID, "");
    EXPECT_TRUE(std::regex_match(NativeServices::EnsureInstallationId(), GUID_V4));
}

TEST_F(NativeServicesTest, ASecondCopyFromALaterSceneRemovesItselfAndAsksForNothing) {
    Engine engine;
    NativeServices* first = StartScene(engine);
    engine.sceneManager.RegisterScene(0, [this](Engine& e) {
        // The copy gets the same bridge, so a request from it would be counted below.
        auto* copy = e.CreateRoot("NativeServices")->AddComponent<NativeServices>();
        copy->bridge = &bridge;
    });
    engine.sceneManager.LoadScene(0); // back to the menu
    // Gives the scene time to load and the copy time to start, if it were going to.
    engine.RunFrames(3);
    EXPECT_EQ(NativeServices::instance, first);
    EXPECT_EQ(bridge.requests.size(), 1u);
}

TEST_F(NativeServicesTest, AFailingRequestIsLoggedAndTheStartGoesOn) {
    std::vector<std::string> errors;
    Log::SetSink([&](Log::Level level, const std::string& line) {
        if (level == Log::Level::Error)
            errors.push_back(line);
    });
    bridge.failWith = "vantrel.nativeservices.Util: not available";
    Engine engine;
    StartScene(engine);
    EXPECT_EQ(errors, std::vector<std::string>{"vantrel.nativeservices.Util: not available"});
    // The refused request must not keep the id from being made and stored.
    EXPECT_FALSE(PlayerPrefs::GetString(NativeServices::NOTIFICATION_ID).empty());
    // The sink refers to the local list, so it has to be taken out before the list goes.
    Log::SetSink(nullptr);
}

TEST(FBSDKController, ReportsAnActivationAtStartAndOnEachReturnFromPause) {
    FakeSink sink;
    Engine engine;
    auto* analytics = engine.CreateRoot("FBSDKController")->AddComponent<FBSDKController>();
    analytics->sink = &sink;
    engine.RunFrame();
    EXPECT_EQ(sink.initializations, 1);
    EXPECT_EQ(sink.activations, 0) << "reported from the initialisation's completion";
    sink.Complete();
    EXPECT_EQ(sink.activations, 1);

    engine.SendApplicationPause(true);
    EXPECT_EQ(sink.activations, 1) << "nothing when paused";
    engine.SendApplicationPause(false);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    // One activation at the start and one for each of the two returns; the pauses add none.
    EXPECT_EQ(sink.activations, 3);
    EXPECT_EQ(sink.initializations, 1);
}

TEST(FBSDKController, ACompletionAfterTheComponentIsGoneReportsNothing) {
    // Declared outside the block so that it outlives the engine, still holding the callback of a
    // destroyed component.
    FakeSink sink;
    {
        Engine engine;
        engine.CreateRoot("FBSDKController")->AddComponent<FBSDKController>()->sink = &sink;
        engine.RunFrame();
    }
    // Runs that callback late. It has to notice that its component is gone before using it.
    sink.Complete();
    EXPECT_EQ(sink.activations, 0);
}

} // namespace
