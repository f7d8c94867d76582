// Nothing colored is lost when the run ends from outside: SIGTERM or SIGINT headless, and in a real
// window (a private X server) the window manager's close, a focus change and a minimize. And what the
// window shows, drawn again only where it changed, is what a whole frame draws.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "tests/e2e/StartupDocuments.h"

// Last: Xlib defines macros (Status, None) that clash with our names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;

namespace {

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// A one-picture catalog through file:// URLs (a 2048 line art cut in four by a cross), and the app
// started on a script that opens and colors it, then waits for ever.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(TINTARA_BINARY_DIR) / "e2e" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(e2e::WriteQuartersPicture(folder));
        std::string base = "file://" + folder.string();
        File::WriteAllText((folder / "list.json").string(), "{\"dataList\":[{\"itemID\":7,\"imageUrl\":\"" +
                                                                base + "/line.png\",\"mapUrl\":\"" + base +
                                                                "/map.gz\",\"thumbUrl\":\"" + base +
                                                                "/line.png\",\"itemKind\":1001}]}");
        File::WriteAllText((folder / "categories.json").string(),
                           "{\"dataList\":[{\"title\":\"Test\",\"categoryID\":1,\"requestUrl\":\"" + base +
                               "/list.json\"}]}");
        e2e::WriteStartupDocuments(folder, base);
        // wait-shown: in a window under load a fixed wait may end while the list still fades in.
        File::WriteAllText((folder / "script.txt").string(), "wait-for Item0\n"
                                                             "wait-shown Item0\n"
                                                             "wait 1\n"
                                                             "click Item0\n"
                                                             "wait-for uiZoomImage\n"
                                                             "wait 0.5\n"
                                                             "tap 150 350\n"
                                                             "frames 10\n"
                                                             "screenshot colored.png\n"
                                                             "wait-file never\n");
        setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(folder);
    }

    // Starts the app; returns once the picture is colored (its screenshot written), or once the
    // script wrote ready.
    bool Start(bool headless, const std::string& ready = "colored.png") {
        std::vector<std::string> args{TINTARA_APP,
                                      "--script",
                                      (folder / "script.txt").string(),
                                      "--out",
                                      (folder / "out").string(),
                                      "--data",
                                      data().string(),
                                      "--config",
                                      (folder / "deployment.json").string(),
                                      "--size",
                                      "540x960"};
        if (headless)
            args.push_back("--headless");
        pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            if (!freopen((folder / "app.log").c_str(), "w", stdout) ||
                !freopen((folder / "app.log").c_str(), "a", stderr))
                _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return WaitUntil([&] { return fs::exists(folder / "out" / ready); }, 120);
    }
    // The exit code once the app ends within the time; -1 if it does not.
    int Ended(double seconds) {
        int status = 0;
        bool ended = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds);
        if (!ended)
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    fs::path data() const { return folder / "data"; }
    bool Stored() const { return fs::exists(data() / "finished_7"); }
    std::string Log() const {
        return File::Exists((folder / "app.log").string()) ? File::ReadAllText((folder / "app.log").string())
                                                           : "";
    }

    fs::path folder;
    pid_t pid = -1;
};

TEST_F(Lifecycle, SigtermAndSigintEndAHeadlessRunAndKeepTheColors) {
    for (int signal : {SIGTERM, SIGINT}) {
        fs::remove_all(data());
        fs::remove_all(folder / "out");
        ASSERT_TRUE(Start(true)) << Log();
        EXPECT_FALSE(Stored());
        kill(pid, signal);
        // Ended, and said so: the script did not reach its end.
        EXPECT_EQ(Ended(30), 1) << signal << Log();
        EXPECT_TRUE(Stored()) << signal << Log();
        EXPECT_NE(Log().find("stopped before its end"), std::string::npos) << Log();
    }
}

// A private X server for the window tests; skipped where there is none to start.
class WindowLifecycle : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        if (system("command -v Xvfb >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no Xvfb";
        // The server picks a free display number and tells it, so parallel runs never share one.
        int numberPipe[2];
        ASSERT_EQ(pipe(numberPipe), 0);
        server = fork();
        if (server == 0) {
            close(numberPipe[0]);
            if (!freopen("/dev/null", "w", stderr))
                _exit(126);
            std::string fd = std::to_string(numberPipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", nullptr);
            _exit(127);
        }
        close(numberPipe[1]);
        std::string number;
        char c = 0;
        while (read(numberPipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(numberPipe[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
        ASSERT_TRUE(WaitUntil([&] { return (x = XOpenDisplay(display.c_str())) != nullptr; }, 10));
        setenv("DISPLAY", display.c_str(), 1);
        // The sanitizer build's leak check is for our code; SDL's X11, D-Bus and GL drivers keep
        // what they load for the process's life, and some of them are unloaded before the report.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    void TearDown() override {
        Lifecycle::TearDown();
        if (x)
            XCloseDisplay(x);
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        unsetenv("DISPLAY");
        unsetenv("ASAN_OPTIONS");
    }
    // The app's top-level window, by the process id SDL puts on it.
    Window AppWindow() {
        Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
        Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (pidAtom == None || !XQueryTree(x, root, &root, &parent, &children, &count))
            return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(x, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &value) == Success &&
                value && items == 1 &&
                *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid))
                found = children[i];
            if (value)
                XFree(value);
        }
        if (children)
            XFree(children);
        return found;
    }
    // What a window manager sends when the user closes the window.
    void Close(Window window) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, window, False, NoEventMask, &e);
        XFlush(x);
    }

    std::string display;
    pid_t server = -1;
    Display* x = nullptr;
};

TEST_F(WindowLifecycle, ClosingTheWindowKeepsTheColors) {
    ASSERT_TRUE(Start(false)) << Log();
    Window window = AppWindow();
    ASSERT_NE(window, 0u);
    EXPECT_FALSE(Stored());
    Close(window);
    EXPECT_EQ(Ended(30), 0) << Log();
    EXPECT_TRUE(Stored()) << Log();
}

TEST_F(WindowLifecycle, FocusLostOrMinimizedKeepsTheColorsAndTheAppGoesOn) {
    ASSERT_TRUE(Start(false)) << Log();
    Window window = AppWindow();
    ASSERT_NE(window, 0u);
    XSetInputFocus(x, window, RevertToNone, CurrentTime);
    XFlush(x);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(Stored());
    // The focus goes to another window: the work is stored, the app runs on.
    Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(x, other);
    XSync(x, False);
    XSetInputFocus(x, other, RevertToNone, CurrentTime);
    XFlush(x);
    EXPECT_TRUE(WaitUntil([&] { return Stored(); }, 10)) << Log();
    EXPECT_EQ(Ended(0.5), -1) << "the app must go on";
    // Hidden (what a minimize is to the app) and shown again, still running.
    fs::remove(data() / "finished_7");
    XUnmapWindow(x, window);
    XFlush(x);
    EXPECT_TRUE(WaitUntil([&] { return Stored(); }, 10)) << Log();
    XMapWindow(x, window);
    XFlush(x);
    EXPECT_EQ(Ended(0.5), -1) << "the app must go on";
    Close(window);
    EXPECT_EQ(Ended(30), 0) << Log();
}

// The featured pager turns by itself; each turn is drawn only where the cards move. Whenever the
// window is still, the screen holds what the app's own screenshot (a whole frame) holds, with the
// software renderer and with OpenGL.
class WindowRedraw : public WindowLifecycle {
protected:
    void SetUp() override {
        WindowLifecycle::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string base = "file://" + folder.string(), pages;
        for (int i = 0; i < 3; ++i)
            pages += std::string(i ? "," : "") + "{\"Title\":\"Page " + std::to_string(i) +
                     "\",\"SubTitle\":\"Turns\",\"ThumbUrl\":\"" + base + "/line.png\",\"ItemID\":7," +
                     "\"ItemKind\":1001,\"ImageUrl\":\"" + base + "/line.png\",\"MapUrl\":\"" + base +
                     "/map.gz\",\"Action\":\"PLAY\",\"ActiveFrom\":20000101,\"ActiveEnd\":29991231}";
        File::WriteAllText((folder / "pages.json").string(), "{\"pages\":[" + pages + "]}");
        std::string script = "wait-for Item0\nwait-shown Item0\nscreenshot ready.png\n";
        for (int i = 0; i < ROUNDS; ++i)
            script +=
                "wait-file go" + std::to_string(i) + "\nscreenshot whole" + std::to_string(i) + ".png\n";
        File::WriteAllText((folder / "script.txt").string(), script + "wait-file never\n");
        setenv("TINTARA_FRAME_TRACE", "1", 1);
    }
    void TearDown() override {
        WindowLifecycle::TearDown();
        unsetenv("TINTARA_FRAME_TRACE");
        unsetenv("TINTARA_RENDERER");
    }
    // The window's pixels, rows from the bottom like a decoded image; empty when they cannot be read.
    std::vector<Color32> Grab(Window window) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(x, window, &a))
            return {};
        XImage* image = XGetImage(x, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::vector<Color32> pixels(static_cast<size_t>(a.width) * a.height);
        for (int y = 0; y < a.height; ++y) {
            for (int px = 0; px < a.width; ++px) {
                unsigned long p = XGetPixel(image, px, y);
                pixels[static_cast<size_t>(a.height - 1 - y) * a.width + px] = {static_cast<uint8_t>(p >> 16),
                                                                                static_cast<uint8_t>(p >> 8),
                                                                                static_cast<uint8_t>(p), 255};
            }
        }
        XDestroyImage(image);
        return pixels;
    }
    static constexpr int ROUNDS = 2;
};

TEST_F(WindowRedraw, AStillWindowShowsTheWholeFrameAfterThePagerTurns) {
    for (const char* renderer : {"", "opengl"}) {
        setenv("TINTARA_RENDERER", renderer, 1);
        fs::remove_all(folder / "out");
        fs::remove_all(data());
        ASSERT_TRUE(Start(false, "ready.png")) << Log();
        Window window = AppWindow();
        ASSERT_NE(window, 0u);
        for (int i = 0; i < ROUNDS; ++i) {
            // A turn starts, drawn in parts, and ends: the window stays still.
            std::vector<Color32> shown = Grab(window), still;
            ASSERT_TRUE(WaitUntil([&] { return Grab(window) != shown; }, 20)) << renderer << ": no turn";
            ASSERT_TRUE(WaitUntil(
                [&] {
                    still = Grab(window);
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    return !still.empty() && Grab(window) == still;
                },
                20));
            File::WriteAllText((folder / "out" / ("go" + std::to_string(i))).string(), "");
            fs::path whole = folder / "out" / ("whole" + std::to_string(i) + ".png");
            ASSERT_TRUE(WaitUntil([&] { return fs::exists(whole) && fs::file_size(whole) > 0; }, 30))
                << Log();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::vector<uint8_t> png = File::ReadAllBytes(whole.string());
            auto decoded = ImageCodec::Decode(png.data(), png.size());
            ASSERT_TRUE(decoded) << decoded.error();
            EXPECT_TRUE(decoded->pixels == still) << renderer << " turn " << i;
        }
        EXPECT_NE(Log().find("drawn in part"), std::string::npos) << renderer;
        Close(window);
        EXPECT_EQ(Ended(30), 0) << Log();
    }
}

} // namespace
