// The desktop's OS services, owned together: the Pictures-folder gallery, the share stand-in,
// SDL's clipboard and URL opener, the notification bridge that reports it has no Android side, the
// analytics sink that appends to a local file and one simulated network per ad provider.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/sdl/DesktopGallerySaver.h"
#include "engine/platform/sdl/DesktopNotificationBridge.h"
#include "engine/platform/sdl/DesktopShareSheet.h"
#include "engine/platform/sdl/FileAnalyticsSink.h"
#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/platform/sdl/SimulatedAdNetwork.h"

struct DesktopServicesConfig {
    std::string picturesFolder; // empty: the user's Pictures folder
    std::string shareFolder;    // where "share.png" is written; empty: the working folder
    SimulatedAdTiming adTiming;
    UrlLaunch urlLaunch = UrlLaunch::Open; // RecordOnly for headless runs
};

class DesktopServices {
public:
    // The networks the ad configuration names.
    static constexpr const char* AD_PROVIDERS[] = {"admob", "chartboost", "colony"};

    explicit DesktopServices(const DesktopServicesConfig& config = {});
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    PlatformServices GetServices();
    // The given services, each left empty filled with ours (a test or a port brings some of its own).
    PlatformServices FillMissing(PlatformServices given);
    // Once per frame: the simulated videos load and play.
    void Step();
    // The stand-in network of that configuration name, or nullptr.
    SimulatedAdNetwork* FindAdNetwork(const std::string& provider) const;

    DesktopGallerySaver gallery;
    SdlClipboard clipboard;
    SdlUrlOpener urlOpener;
    DesktopShareSheet shareSheet;
    DesktopNotificationBridge notifications;
    FileAnalyticsSink analytics;
    std::vector<std::unique_ptr<SimulatedAdNetwork>> adNetworks;
};
