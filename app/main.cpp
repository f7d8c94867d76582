// tintara: the coloring book. Opens a window, or with --headless draws offscreen on virtual time;
// --script plays an automation script in either.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/DemoScene.h"
#include "app/ServiceDeployment.h"
#include "app/ToolScenes.h"
#include "catalog/Clock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/host/AppHost.h"
#include "engine/platform/sdl/DesktopLinkSource.h"
#include "engine/platform/sdl/DesktopServices.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageFaults.h"

namespace {
enum ExitCode { EXIT_OK = 0, EXIT_EXPECTATION = 1, EXIT_USAGE = 2, EXIT_PLATFORM = 3 };
// The settings store's key for the desktop window's size, place and maximized state.
constexpr const char* WINDOW_PLACEMENT_KEY = "desktop_window";

void RegisterScenes(Engine& engine, const AppOptions& options, const PlatformServices& services) {
    if (ToolScenes::Register(engine, options.scene, &services))
        return;
    if (options.scene == "demo") {
        engine.sceneManager.RegisterScene(
            0, [configPath = options.configPath](Engine& e) { BuildDemoScene(e, configPath); });
        return;
    }
    RegisterAppScenes(engine, options, &services);
}

// The desktop's stand-in ad networks take their timings and failures from the deployment config.
void ConfigureSimulatedAds(DesktopServices* desktop, const std::string& configPath) {
    auto values = ServiceDeployment::Load(configPath);
    if (desktop && values)
        values->ApplyTo(*desktop); // a bad config is logged when the scenes read it
}

int Run(const AppOptions& options) {
    Application::Init(options.dataFolder, Application::DefaultAssetsFolder());
    if (options.now)
        Clock::SetNow(*options.now);

    // A link for an app that already runs on this data folder goes to it, and this copy ends.
    const std::string linkSocket = DesktopLinkSource::SocketPathFor(Application::persistentDataPath);
    if (!options.links.empty() && !linkSocket.empty()) {
        bool handedOver = false;
        for (const std::string& link : options.links) {
            auto handed = DesktopLinkSource::HandToRunning(linkSocket, link);
            if (handed == DesktopLinkSource::HandOver::NoneRunning)
                break;
            if (handed == DesktopLinkSource::HandOver::Refused)
                std::fprintf(stderr, "the running app did not take the link %s\n", link.c_str());
            handedOver = true;
        }
        if (handedOver)
            return EXIT_OK;
    }
    // One app per data folder: every store is rewritten whole from memory, so a second copy would
    // overwrite the first one's works. A link was handed over above; without one there is nothing
    // for this copy to do.
    DataFolderLock folderLock(Application::persistentDataPath);
    if (folderLock.HeldByAnother()) {
        std::fprintf(stderr, "Tintara already runs on the data folder %s; this copy ends.\n",
                     Application::persistentDataPath.c_str());
        return EXIT_OK;
    }
    if (!folderLock.Held())
        Log::Error(folderLock.Error()); // the saves then fail as the folder does, softly
    if (!StorageFaults::FromEnvironment()) {
        std::fprintf(stderr, "TINTARA_STORAGE_FAULTS is not STEP:ERROR:NAME (write|fsync|rename, "
                             "ENOSPC|EIO|EROFS)\n");
        return EXIT_USAGE;
    }
    DesktopLinkSource links(linkSocket);
    if (!linkSocket.empty())
        links.Listen();
    for (const std::string& link : options.links)
        links.Deliver(link);

    std::unique_ptr<AutomationScript> script;
    if (!options.scriptPath.empty()) {
        auto loaded = AutomationScript::Load(options.scriptPath);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.error().c_str());
            return EXIT_USAGE;
        }
        script = std::make_unique<AutomationScript>(std::move(loaded.value()));
    }

    BackendConfig config;
    config.width = options.width;
    config.height = options.height;
    config.softwareRenderer = options.softwareRenderer;
    config.dpi = options.dpi;
    config.pixelRatio = options.pixelRatio;
    config.sizeGiven = options.sizeGiven;
    config.placement = PlayerPrefs::GetString(WINDOW_PLACEMENT_KEY);
    config.iconPath = File::Combine(Application::streamingAssetsPath, "app-icon/tintara.png");
    config.cursorFolder = File::Combine(Application::streamingAssetsPath, "cursors");
    std::unique_ptr<Backend> backend;
    SdlBackend* window = nullptr;
    if (options.headless) {
        auto created = HeadlessBackend::Create(config);
        if (!created) {
            std::fprintf(stderr, "%s\n", created.error().c_str());
            return EXIT_PLATFORM;
        }
        backend = std::move(created.value());
    } else {
        auto created = SdlBackend::Create(config);
        if (!created) {
            std::fprintf(stderr, "%s\n(no display? try --headless)\n", created.error().c_str());
            return EXIT_PLATFORM;
        }
        window = created.value().get();
        backend = std::move(created.value());
    }
    // A machine without sound still runs; clips then fail to load and stay silent.
    if (Status audio = AudioSystem::Open(options.headless ? AudioDriver::Dummy : AudioDriver::Default);
        !audio) {
        Log::Error(audio.error());
    }

    int code = EXIT_OK;
    {
        // The desktop's OS services; a headless run never starts a browser.
        DesktopServicesConfig desktopConfig;
        desktopConfig.shareFolder = Application::persistentDataPath;
        desktopConfig.urlLaunch = options.headless ? UrlLaunch::RecordOnly : UrlLaunch::Open;
        DesktopServices desktop(desktopConfig);
        Engine engine;
        PlatformServices given;
        given.links = &links;
        AppHost host(engine, *backend, desktop.FillMissing(given));
        // The simulated videos load and play once per frame.
        engine.AddFrameHook(FramePhase::BeforeUpdate, [&desktop] { desktop.Step(); });
        RegisterScenes(engine, options, host.GetServices());
        ConfigureSimulatedAds(&desktop, options.configPath);
        if (script) {
            auto runner = std::make_unique<AutomationRunner>(engine, *backend, std::move(*script),
                                                             options.outFolder, options.scriptPath);
            runner->quitAtEnd = options.headless;
            runner->onDeepLink = [&links](const std::string& link) { return links.Deliver(link); };
            host.SetAutomation(std::move(runner));
        }
        engine.sceneManager.LoadScene(0);
        host.Run();
        if (AutomationRunner* runner = host.GetAutomation()) {
            for (const std::string& file : runner->GetWrittenFiles())
                std::printf("wrote %s\n", file.c_str());
            if (runner->Failed()) {
                std::fprintf(stderr, "FAILED %s\n", runner->GetFailure().c_str());
                code = EXIT_EXPECTATION;
            } else if (options.headless && !runner->IsFinished()) {
                // SIGTERM or SIGINT ended the run: the work was stored as on a close, but the
                // script did not get to its end, which a CI run must see.
                std::fprintf(stderr, "FAILED %s: stopped before its end (SIGTERM or SIGINT)\n",
                             options.scriptPath.c_str());
                code = EXIT_EXPECTATION;
            }
        }
    }
    if (window) {
        // Opened there again next time, where it still fits a display.
        try {
            PlayerPrefs::SetString(WINDOW_PLACEMENT_KEY, window->GetPlacement());
        } catch (const std::exception& e) {
            Log::Info(std::string("the window's place was not kept: ") + e.what());
        }
    }
    AudioSystem::Close();
    backend.reset();
    SDL_Quit();
    return code;
}
} // namespace

int main(int argc, char** argv) {
    Heap::Configure();
    auto options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::fprintf(stderr, "%s\n%s", options.error().c_str(), AppOptions::Usage());
        return EXIT_USAGE;
    }
    if (options->help) {
        std::fputs(AppOptions::Usage(), stdout);
        return EXIT_OK;
    }
    return Run(*options);
}
