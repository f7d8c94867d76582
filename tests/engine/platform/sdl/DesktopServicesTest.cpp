#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/sdl/DesktopGallerySaver.h"
#include "engine/platform/sdl/DesktopNotificationBridge.h"
#include "engine/platform/sdl/DesktopShareSheet.h"
#include "engine/platform/sdl/FileAnalyticsSink.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/platform/sdl/SimulatedAdNetwork.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(TINTARA_BINARY_DIR) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(DesktopGallerySaver, FindsThePicturesFolderTheWayTheDesktopDoes) {
    struct Case {
        const char* environment;
        const char* userDirs;
        const char* expected;
    } cases[] = {
        {nullptr, "", "/home/u/Pictures"},
        {"/data/photos", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/data/photos"},
        {"$HOME/Shots", "", "/home/u/Shots"},
        {nullptr,
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/u/Bilder"},
        {nullptr, "  XDG_PICTURES_DIR=\"/mnt/pics\"\r\n", "/mnt/pics"},
        {nullptr, "XDG_PICTURES_DIR=\"relative/pics\"\n", "/home/u/Pictures"}, // not a folder: default
        {"", "XDG_PICTURES_DIR=\"${HOME}/P\"\n", "/home/u/P"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopGallerySaver::PicturesFolderFrom(c.environment, "/home/u", c.userDirs), c.expected)
            << c.userDirs;
    }
}

TEST(DesktopGallerySaver, SavesIntoTheAlbumAndNeverOverAnExistingPicture) {
    fs::path pictures = Scratch("gallery_test");
    DesktopGallerySaver gallery(pictures.string());
    ASSERT_TRUE(gallery.HasPermission());
    bool granted = false;
    gallery.RequestPermission([&](bool answer) { granted = answer; });
    EXPECT_TRUE(granted);

    auto first = gallery.SaveImage({1, 2, 3}, "Tintara", "image_7.png");
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(*first, (pictures / "Tintara" / "image_7.png").string());
    auto second = gallery.SaveImage({4, 5}, "Tintara", "image_7.png");
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(*second, (pictures / "Tintara" / "image_7 (2).png").string());
    EXPECT_EQ(File::ReadAllBytes(*first), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(File::ReadAllBytes(*second), (std::vector<uint8_t>{4, 5}));
    // Nothing else is left in the album, no half-written temporary either.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures / "Tintara"), fs::directory_iterator()), 2);

    for (auto [album, name] :
         {std::pair{"..", "x.png"}, {"Tintara", "../x.png"}, {"a/b", "x.png"}, {"Tintara", ""}}) {
        EXPECT_FALSE(gallery.SaveImage({1}, album, name)) << album << " " << name;
    }
    fs::remove_all(pictures);
}

// A process id that no process has: a child that has exited and been reaped.
pid_t GonePid() {
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(DesktopGallerySaver, ASaveSweepsTheHalfWrittenPicturesCrashedSavesLeftInTheAlbum) {
    fs::path pictures = Scratch("gallery_test_sweep");
    fs::path album = pictures / "Tintara";
    fs::create_directories(album);
    const std::string gone = std::to_string(GonePid());
    const std::string live = std::to_string(getpid());
    struct Case {
        std::string name;
        bool survives;
    } cases[] = {
        {".image_101.png." + gone + ".part", false},                    // an earlier build's, writer gone
        {".image_102.png." + live + ".part", true},                     // an earlier build's, writer running
        {".image_103.png." + gone + ".0.1" + File::TEMP_SUFFIX, false}, // ours, writer gone
        {".notes." + gone + ".part", true},                             // not a picture of ours
        {"holiday.png." + gone + ".part", true},                        // not hidden: the user's
        {"image_104.png", true},
    };
    for (const Case& c : cases) {
        File::WriteAllText((album / c.name).string(), "half");
    }
    fs::path stale = album / (".image_105.png." + live + ".part");
    File::WriteAllText(stale.string(), "half");
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(2));

    DesktopGallerySaver gallery(pictures.string());
    auto saved = gallery.SaveImage({1, 2}, "Tintara", "image_7.png");
    ASSERT_TRUE(saved) << saved.error();
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(album / c.name), c.survives) << c.name;
    }
    EXPECT_FALSE(fs::exists(stale)) << "older than an hour";
    EXPECT_EQ(File::ReadAllBytes(*saved), (std::vector<uint8_t>{1, 2}));
    fs::remove_all(pictures);
}

TEST(DesktopGallerySaver, ReportsAFolderItCannotWrite) {
    fs::path pictures = Scratch("gallery_test_blocked");
    // A file where the album folder should be.
    File::WriteAllText((pictures / "Tintara").string(), "not a folder");
    DesktopGallerySaver gallery(pictures.string());
    auto saved = gallery.SaveImage({1}, "Tintara", "image_1.png");
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("Tintara"), std::string::npos) << saved.error();
    fs::remove_all(pictures);
}

class RecordingClipboard : public Clipboard {
public:
    std::string GetText() const override { return text; }
    bool SetText(const std::string& value) override {
        text = value;
        return true;
    }
    std::string text;
};

class RecordingOpener : public UrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return accept;
    }
    std::vector<std::string> urls;
    bool accept = true;
};

TEST(DesktopShareSheet, WritesShareAndOpensItWithTheWordsOnTheClipboard) {
    fs::path folder = Scratch("share test");
    fs::path image = folder / "composed.png";
    File::WriteAllBytes(image.string(), std::vector<uint8_t>{9, 8, 7});
    RecordingClipboard clipboard;
    RecordingOpener opener;
    DesktopShareSheet sheet((folder / "out").string(), clipboard, opener);

    ASSERT_TRUE(sheet.ShareImage(image.string(), "My picture", "Colored with Tintara"));
    fs::path shared = fs::absolute(folder / "out" / "share.png");
    EXPECT_EQ(File::ReadAllBytes(shared.string()), (std::vector<uint8_t>{9, 8, 7}));
    EXPECT_EQ(clipboard.text, "My picture\nColored with Tintara");
    ASSERT_EQ(opener.urls.size(), 1u);
    EXPECT_EQ(opener.urls[0], DesktopShareSheet::FileUrl(shared.string()));
    EXPECT_NE(opener.urls[0].find("/share%20test/out/share.png"), std::string::npos) << opener.urls[0];

    // Sharing the file that already is share.png; a desktop with no viewer is an error.
    opener.accept = false;
    EXPECT_FALSE(sheet.ShareImage(shared.string(), "", "text"));
    EXPECT_EQ(File::ReadAllBytes(shared.string()), (std::vector<uint8_t>{9, 8, 7}));
    EXPECT_EQ(clipboard.text, "text");
    EXPECT_FALSE(sheet.ShareImage((folder / "missing.png").string(), "s", "t"));
    fs::remove_all(folder);
}

TEST(DesktopShareSheet, FileUrlEscapesEverythingButPlainPathCharacters) {
    EXPECT_EQ(DesktopShareSheet::FileUrl("/a b/%#?\xc3\xa9.png"), "file:///a%20b/%25%23%3F%C3%A9.png");
}

TEST(SdlUrlOpener, HandsOnOnlyTextWithAScheme) {
    for (const char* url :
         {"https://example.org/app", "market://details?id=x", "file:///tmp/a.png", "mailto:a@b"})
        EXPECT_TRUE(SdlUrlOpener::HasScheme(url)) << url;
    for (const char* url : {"", "--help", "-x:y", "example.org", ":nothing", "1http://x", "ht tp://x"})
        EXPECT_FALSE(SdlUrlOpener::HasScheme(url)) << url;
}

// A desktop has no Android side: the request is refused with the bridge's own message, and kept.
TEST(DesktopNotificationBridge, ReportsThatTheNotificationIsNotAvailable) {
    DesktopNotificationBridge bridge;
    Status status =
        bridge.ScheduleDailyNotification({"daily", 19, 30, "Time to color", "A new picture waits"});
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().find("not available"), std::string::npos) << status.error();
    EXPECT_NE(status.error().find(NotificationBridge::START_METHOD), std::string::npos);
    ASSERT_TRUE(bridge.GetLastRequest());
    EXPECT_EQ(bridge.GetLastRequest()->hour, 19);
    EXPECT_EQ(bridge.GetLastRequest()->title, "Time to color");
    EXPECT_EQ(bridge.GetRequestCount(), 1);
    EXPECT_FALSE(bridge.CancelDailyNotification());
}

std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(FileAnalyticsSink, AppendsOneJsonLinePerReportUntilTheSettingTurnsItOff) {
    fs::path folder = Scratch("analytics_sink");
    Application::Init(folder.string(), "");
    PlayerPrefs::Reload();
    FileAnalyticsSink sink(folder.string());
    bool ready = false;
    sink.Initialize([&] { ready = true; });
    EXPECT_TRUE(ready);
    EXPECT_TRUE(sink.IsInitialized());
    sink.LogAppActivation();
    sink.LogEvent("picture_done", {{"id", "607"}, {"name", "bad \xff byte"}});
    FileAnalyticsSink again(folder.string()); // a second run appends to the same file
    again.LogAppActivation();

    auto lines = ReadLines(folder / FileAnalyticsSink::FILE_NAME);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "app_activation");
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u); // yyyy-MM-ddTHH:mm:ssZ
    EXPECT_EQ(lines[1]["event"], "picture_done");
    EXPECT_EQ(lines[1]["parameters"]["id"], "607");
    EXPECT_EQ(lines[2]["event"], "app_activation");

    PlayerPrefs::SetInt(FileAnalyticsSink::SETTING_ENABLE_ANALYTICS, 0);
    sink.LogAppActivation();
    EXPECT_EQ(ReadLines(folder / FileAnalyticsSink::FILE_NAME).size(), 3u);
    EXPECT_EQ(sink.GetActivationCount(), 2);
    PlayerPrefs::DeleteAll();
    fs::remove_all(folder);
}

// A tester's network with nothing to show: every load ends in a failure after the load time.
TEST(SimulatedAdNetwork, ANetworkSetToFailReportsEveryLoadAsFailed) {
    SimulatedAdNetwork network("admob", {2, 5, true});
    std::vector<std::string> failures;
    network.listener.onFailedToLoad = [&](const std::string& id, const std::string& why) {
        failures.push_back(id + ": " + why);
    };
    network.listener.onLoaded = [&](const std::string& id) { failures.push_back("loaded " + id); };
    network.Initialize({"app", {}});
    network.LoadRewardedVideo("unit");
    network.Step();
    EXPECT_TRUE(failures.empty());
    network.Step();
    EXPECT_EQ(failures, std::vector<std::string>{"unit: no fill (simulated)"});
    EXPECT_FALSE(network.IsRewardedVideoReady("unit"));
    network.SetTiming({1, 5, false}); // the tester lets it fill again
    network.LoadRewardedVideo("unit");
    network.Step();
    EXPECT_TRUE(network.IsRewardedVideoReady("unit"));
}

TEST(SimulatedAdNetwork, LoadsShowsAndRewardsInTheOrderANetworkReports) {
    SimulatedAdNetwork network("colony", {3, 5});
    std::vector<std::string> events;
    auto note = [&](const char* what) {
        return [&events, what](const std::string& id) { events.push_back(std::string(what) + " " + id); };
    };
    network.listener.onLoaded = note("loaded");
    network.listener.onOpened = note("opened");
    network.listener.onStarted = note("started");
    network.listener.onRewarded = note("rewarded");
    network.listener.onClosed = note("closed");
    network.listener.onFailedToLoad = [&](const std::string& id, const std::string& why) {
        events.push_back("failed " + id + ": " + why);
    };

    network.LoadRewardedVideo("z1"); // before Initialize
    network.Initialize({"app", {"z1"}});
    network.ShowRewardedVideo("z1"); // nothing loaded
    network.LoadRewardedVideo("z1");
    for (int i = 0; i < 2; ++i)
        network.Step();
    EXPECT_FALSE(network.IsRewardedVideoReady("z1"));
    network.Step();
    EXPECT_TRUE(network.IsRewardedVideoReady("z1"));
    network.ShowRewardedVideo("z1");
    EXPECT_FALSE(network.IsRewardedVideoReady("z1")); // used up
    for (int i = 0; i < 5; ++i)
        network.Step();
    EXPECT_FALSE(network.IsShowing());
    EXPECT_EQ(events,
              (std::vector<std::string>{"failed z1: not initialized", "failed z1: no video loaded",
                                        "loaded z1", "opened z1", "started z1", "rewarded z1", "closed z1"}));
}

// Keys come from SDL's event queue; the dummy video driver takes pushed events like a device's.
TEST(SdlBackend, ReportsTheKeysTheAppActsOn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    BackendConfig config;
    config.width = 64;
    config.height = 64;
    config.softwareRenderer = true;
    auto backend = SdlBackend::Create(config);
    ASSERT_TRUE(backend) << backend.error();
    auto push = [](SDL_Keycode key, Uint16 mod, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    push(SDLK_ESCAPE, 0, 0);
    push(SDLK_ESCAPE, 0, 1); // held: repeats are not presses
    push(SDLK_AC_BACK, 0, 0);
    push(SDLK_z, KMOD_LCTRL, 0);
    push(SDLK_a, 0, 0);
    push(SDLK_RETURN, 0, 0);
    std::vector<PointerInput> pointers;
    std::vector<KeyInput> keys;
    backend.value()->PollInput(pointers, keys);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].code, KeyCode::Escape);
    EXPECT_EQ(keys[1].code, KeyCode::Back);
    EXPECT_EQ(keys[2].code, KeyCode::Z);
    EXPECT_TRUE(keys[2].control);
    EXPECT_EQ(keys[3].code, KeyCode::Return);
    EXPECT_FALSE(keys[3].control);
}

} // namespace
