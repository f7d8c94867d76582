#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/host/AppHost.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/scene/Engine.h"
#include "engine/storage/File.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace {

// What the probe saw; kept outside it because the run ends by destroying the scene.
struct Seen {
    int clicks = 0;
    int drags = 0;
    int mostFingers = 0;
    long frames = 0;
    std::vector<long> escapeFrames; // frames in which Escape was down
    int undos = 0;                  // Ctrl+Z
    int plainZ = 0;
};

// A square that counts clicks and drags and notes the most fingers down at once.
class Probe : public Graphic, public IPointerClickHandler, public IDragHandler {
public:
    explicit Probe(Seen& seen) : seen(seen) {}
    void Update() override {
        ++seen.frames;
        seen.mostFingers = std::max(seen.mostFingers, Input::touchCount());
        if (Input::GetKeyDown(KeyCode::Escape))
            seen.escapeFrames.push_back(seen.frames);
        if (Input::GetKeyDown(KeyCode::Z))
            ++(Input::IsControlHeld() ? seen.undos : seen.plainZ);
    }
    void Draw(UiRenderer& renderer, const UiDrawContext& context) override {
        renderer.FillRect(context.screenRect, color);
    }
    void OnPointerClick(PointerEventData&) override { ++seen.clicks; }
    void OnDrag(PointerEventData&) override { ++seen.drags; }
    Seen& seen;
};

// Ends a routine by an exception half a second in.
class Thrower : public Component {
public:
    void Update() override {
        if (++frames == 30)
            StartRoutine(Throw());
    }

private:
    Routine Throw() {
        co_await WaitFrame{};
        throw std::runtime_error("broken on purpose");
    }
    int frames = 0;
};

class AutomationRun : public ::testing::Test {
protected:
    void SetUp() override {
        auto created = HeadlessBackend::Create({100, 100});
        ASSERT_TRUE(created) << created.error();
        backend = std::move(created.value());
        engine = std::make_unique<Engine>();
        host = std::make_unique<AppHost>(*engine, *backend);
        GameObject* root = engine->CreateRoot("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        // Screen rectangle (10, 10)-(50, 50), origin bottom-left.
        GameObject* button = root->CreateChild("Button");
        auto* rt = button->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {10, 10};
        rt->sizeDelta = {40, 40};
        seen = Seen{};
        button->AddComponent<Probe>(seen);
        GameObject* label = root->CreateChild("Label");
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->text = "Hello";
        root->CreateChild("Hidden")->SetActive(false);
        out = (std::filesystem::path(TINTARA_BINARY_DIR) / "automation_run_test").string();
        std::filesystem::remove_all(out);
    }
    void TearDown() override {
        host.reset();
        engine.reset();
        backend.reset();
        std::filesystem::remove_all(out);
    }
    AutomationRunner& Play(const std::string& text) {
        auto script = AutomationScript::Parse(text);
        EXPECT_TRUE(script) << script.error();
        host->SetAutomation(
            std::make_unique<AutomationRunner>(*engine, *backend, std::move(script.value()), out));
        host->Run();
        return *host->GetAutomation();
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppHost> host;
    Seen seen;
    std::string out;
};

TEST_F(AutomationRun, TapsAndClicksReachTheObjectUnderThem) {
    // Window (30, 70) from the top-left is screen (30, 30): inside the button.
    auto& runner = Play("frames 1\ntap 30 70\ntap 90 10\nclick Button\nclick Canvas/Button\nframes 1\n");
    EXPECT_FALSE(runner.Failed()) << runner.GetFailure();
    EXPECT_EQ(seen.clicks, 3);
}

// click-if taps what is there and goes on past what is not: a dialog that may or may not come up.
TEST_F(AutomationRun, ClickIfClicksOnlyWhatIsActive) {
    auto& runner = Play("frames 1\nclick-if Hidden\nclick-if NoSuchThing\nclick-if Button\nframes 1\n");
    EXPECT_FALSE(runner.Failed()) << runner.GetFailure();
    EXPECT_EQ(seen.clicks, 1);
}

// A calm second of the monkey's play passes; a routine that throws while it plays is its finding.
TEST_F(AutomationRun, TheMonkeyPlaysForItsTime) {
    auto& calm = Play("frames 1\nmonkey 1 7\n");
    EXPECT_FALSE(calm.Failed()) << calm.GetFailure();
    EXPECT_GT(seen.frames, 20);
}

TEST_F(AutomationRun, TheMonkeyFailsOnAnExceptionThatEndsARoutine) {
    engine->roots().front()->AddComponent<Thrower>();
    auto& found = Play("frames 1\nmonkey 3 7\n");
    ASSERT_TRUE(found.Failed());
    EXPECT_NE(found.GetFailure().find("routine ended by an exception"), std::string::npos)
        << found.GetFailure();
}

TEST_F(AutomationRun, WaitIsCountedInVirtualFrames) {
    Play("wait 0.5\nquit\n");
    // 30 frames of waiting, plus the frame that read the wait and the one that quits.
    EXPECT_EQ(seen.frames, 31);
}

TEST_F(AutomationRun, DragMovesAndPinchUsesTwoFingers) {
    auto& runner = Play("drag 20 80 45 60 5\npinch 50 50 10 40 4\n");
    EXPECT_FALSE(runner.Failed()) << runner.GetFailure();
    EXPECT_GT(seen.drags, 0);
    EXPECT_EQ(seen.mostFingers, 2);
}

TEST_F(AutomationRun, TouchCommandsPutSeveralFingersIntoOneFrame) {
    // Two fingers down together and up together, then one finger's tap: each press on the square
    // is its own click, and the first frame saw both fingers at once.
    auto& runner = Play("touch-down 1 30 70\ntouch-down 2 20 80\nframes 2\n"
                        "touch-move 2 22 80\ntouch-up 1 30 70\ntouch-up 2 22 80\nframes 1\n"
                        "touch-down 3 40 60\nframes 1\ntouch-up 3 40 60\nframes 1\n");
    EXPECT_FALSE(runner.Failed()) << runner.GetFailure();
    EXPECT_EQ(seen.mostFingers, 2);
    EXPECT_EQ(seen.clicks, 3);
    EXPECT_EQ(seen.drags, 0);
}

TEST_F(AutomationRun, ExpectationsPassOrFailWithTheScriptLine) {
    struct Case {
        const char* script;
        bool fails;
    } cases[] = {
        {"expect-active Button\nexpect-text Label Hello\n", false},
        {"expect-active Canvas/Button\nexpect-active Hidden\n", true},
        {"frames 1\nexpect-text Label Goodbye\n", true},
        {"expect-active Nobody\n", true},
        {"click Hidden\n", true},
        {"screenshot ../escape.png\n", true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        auto& runner = Play(c.script);
        EXPECT_EQ(runner.Failed(), c.fails) << c.script << runner.GetFailure();
        if (c.fails) {
            std::string lines = c.script;
            int failingLine = static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
            EXPECT_NE(runner.GetFailure().find(":" + std::to_string(failingLine) + ":"), std::string::npos)
                << runner.GetFailure();
        }
    }
}

TEST_F(AutomationRun, ScreenshotAndDumpWriteTheirFiles) {
    auto& runner = Play("frames 1\nscreenshot shot.png\ndump tree.json\n");
    ASSERT_FALSE(runner.Failed()) << runner.GetFailure();
    EXPECT_TRUE(File::Exists(out + "/shot.png"));
    auto tree = nlohmann::json::parse(File::ReadAllText(out + "/tree.json"));
    const auto& children = tree["roots"][0]["children"];
    EXPECT_EQ(children[0]["name"], "Button");
    // Rectangles are in window pixels from the top-left: the button's top is at 100 - 50.
    EXPECT_EQ(children[0]["rect"], nlohmann::json::parse("[10, 50, 40, 40]"));
    EXPECT_EQ(children[1]["text"], "Hello");
    EXPECT_EQ(children[2]["active"], false);
}

// A screenshot shows the frame as the script had it when it asked: a resize right after it waits.
TEST_F(AutomationRun, AScreenshotIsOfTheFrameBeforeTheCommandsAfterIt) {
    auto& runner = Play("frames 1\nscreenshot before.png\nresize 60 40\nframes 1\nscreenshot after.png\n");
    ASSERT_FALSE(runner.Failed()) << runner.GetFailure();
    auto size = [&](const std::string& name) {
        std::string png = File::ReadAllText(out + "/" + name);
        auto at = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(png.at(i))); };
        // The header chunk's width and height, big-endian, from byte 16.
        return std::pair{(at(18) << 8) | at(19), (at(22) << 8) | at(23)};
    };
    EXPECT_EQ(size("before.png"), (std::pair{100, 100}));
    EXPECT_EQ(size("after.png"), (std::pair{60, 40}));
}

} // namespace

namespace {

TEST_F(AutomationRun, KeysAreDownForTheFrameTheyArePressedIn) {
    auto& runner = Play("frames 1\nkey Escape\nframes 2\nkey Z ctrl\nkey Z\nkey Return\nframes 1\n");
    ASSERT_FALSE(runner.Failed()) << runner.GetFailure();
    ASSERT_EQ(seen.escapeFrames.size(), 1u); // one frame only, though the script waits two after it
    EXPECT_EQ(seen.escapeFrames[0], 2);
    EXPECT_EQ(seen.undos, 1);
    EXPECT_EQ(seen.plainZ, 1);
}

TEST_F(AutomationRun, StatsCountTheFramesSinceTheStartOrTheLastReset) {
    auto& runner = Play("frames 5\nstats all.json\nstats-reset\nframes 3\nstats since.json\n");
    ASSERT_FALSE(runner.Failed()) << runner.GetFailure();
    auto all = nlohmann::json::parse(File::ReadAllText(out + "/all.json"));
    auto since = nlohmann::json::parse(File::ReadAllText(out + "/since.json"));
    // The first stats runs at the start of the sixth frame; the reset in that frame, the second
    // stats three frames later.
    EXPECT_EQ(all["frames"], 5);
    EXPECT_EQ(since["frames"], 3);
    for (const auto& stats : {all, since}) {
        EXPECT_GT(stats["median_ms"].get<double>(), 0) << stats;
        EXPECT_LE(stats["median_ms"].get<double>(), stats["p99_ms"].get<double>());
        EXPECT_LE(stats["p99_ms"].get<double>(), stats["max_ms"].get<double>());
        EXPECT_GT(stats["peak_rss_kb"].get<long>(), 0);
    }
    auto ordered = nlohmann::ordered_json::parse(File::ReadAllText(out + "/all.json"));
    auto keys = std::vector<std::string>();
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frames", "median_ms", "p99_ms", "max_ms", "peak_rss_kb"}));
}

// A link inside the output folder must not carry a screenshot, dump or stats file out of it.
TEST_F(AutomationRun, OutputsDoNotFollowLinksOutOfTheFolder) {
    namespace fs = std::filesystem;
    fs::path outside = fs::path(TINTARA_BINARY_DIR) / "automation_run_outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    const char* scripts[] = {
        "frames 1\nscreenshot away/shot.png\n", "frames 1\ndump away/tree.json\n",
        "frames 1\ndump away/new/tree.json\n",  "frames 1\nstats away/stats.json\n",
        "frames 1\ndump file.json\n",           "frames 1\nscreenshot inner/../away/shot.png\n",
    };
    for (const char* script : scripts) {
        TearDown();
        SetUp();
        fs::create_directories(out);
        fs::create_directory_symlink(outside, fs::path(out) / "away");
        fs::create_symlink(outside / "file.json", fs::path(out) / "file.json");
        auto& runner = Play(script);
        EXPECT_TRUE(runner.Failed()) << script;
        EXPECT_TRUE(fs::is_empty(outside)) << script;
    }
    // A link that stays inside the folder is fine.
    TearDown();
    SetUp();
    fs::create_directories(fs::path(out) / "real");
    fs::create_directory_symlink(fs::path(out) / "real", fs::path(out) / "alias");
    auto& runner = Play("frames 1\ndump alias/tree.json\n");
    EXPECT_FALSE(runner.Failed()) << runner.GetFailure();
    EXPECT_TRUE(File::Exists(out + "/real/tree.json"));
    fs::remove_all(outside);
}

// A harness outside the app releases the script by writing a file into the output folder; frames go
// on meanwhile, and the step after the wait sees the file.
TEST_F(AutomationRun, WaitFileHoldsTheScriptUntilTheFileIsWritten) {
    std::filesystem::create_directories(out);
    std::thread harness([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        File::WriteAllText(out + "/go", "");
    });
    auto& runner = Play("frames 1\nwait-file go\nstats waited.json\nclick Button\nframes 2\n");
    harness.join();
    ASSERT_FALSE(runner.Failed()) << runner.GetFailure();
    auto waited = nlohmann::json::parse(File::ReadAllText(out + "/waited.json"));
    EXPECT_GT(waited["frames"].get<int>(), 1); // the frames kept running while it waited
    EXPECT_EQ(seen.clicks, 1);                 // and the command after it runs at once
    TearDown();
    SetUp();
    EXPECT_TRUE(Play("frames 1\nwait-file ../go\n").Failed()); // the name stays inside the folder
}

// Fades its group in at the tenth frame, as a dialog that is active before its show animation.
class FadeIn : public Component {
public:
    void Update() override {
        if (++frames == 10)
            GetComponent<CanvasGroup>()->alpha = 1;
    }
    int frames = 0;
};

TEST_F(AutomationRun, WaitShownWaitsForTheGroupToFadeIn) {
    GameObject* panel = engine->roots().front()->CreateChild("Panel");
    panel->AddComponent<RectTransform>();
    panel->AddComponent<CanvasGroup>()->alpha = 0;
    panel->AddComponent<FadeIn>();
    auto& runner = Play("wait-for Panel\ndump faded.json\nwait-shown Panel\nstats shown.json\n");
    ASSERT_FALSE(runner.Failed()) << runner.GetFailure();
    auto faded = nlohmann::json::parse(File::ReadAllText(out + "/faded.json"));
    EXPECT_EQ(faded["roots"][0]["children"].back()["alpha"], 0.0);
    EXPECT_GE(nlohmann::json::parse(File::ReadAllText(out + "/shown.json"))["frames"].get<int>(), 10);
}

class PictureArrives : public Component {
public:
    void Update() override {
        if (++frames == 10)
            GetComponent<Image>()->SetEnabled(true);
    }
    int frames = 0;
};

TEST_F(AutomationRun, WaitShownWaitsForAnImageToGetItsPicture) {
    GameObject* thumb = engine->roots().front()->CreateChild("Thumb");
    thumb->AddComponent<RectTransform>();
    thumb->AddComponent<Image>()->SetEnabled(false);
    thumb->AddComponent<PictureArrives>();
    auto& runner = Play("wait-shown Thumb\nstats shown.json\n");
    ASSERT_FALSE(runner.Failed()) << runner.GetFailure();
    EXPECT_GE(nlohmann::json::parse(File::ReadAllText(out + "/shown.json"))["frames"].get<int>(), 10);
}

} // namespace
