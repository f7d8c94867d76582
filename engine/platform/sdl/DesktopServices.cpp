#include "engine/platform/sdl/DesktopServices.h"

DesktopServices::DesktopServices(const DesktopServicesConfig& config)
    : gallery(config.picturesFolder), urlOpener(config.urlLaunch),
      shareSheet(config.shareFolder.empty() ? "." : config.shareFolder, clipboard, urlOpener) {
    for (const char* provider : AD_PROVIDERS)
        adNetworks.push_back(std::make_unique<SimulatedAdNetwork>(provider, config.adTiming));
}

PlatformServices DesktopServices::GetServices() {
    PlatformServices services;
    services.gallery = &gallery;
    services.shareSheet = &shareSheet;
    services.clipboard = &clipboard;
    services.urlOpener = &urlOpener;
    services.notifications = &notifications;
    services.analytics = &analytics;
    for (auto& network : adNetworks)
        services.adNetworks.push_back(network.get());
    return services;
}

PlatformServices DesktopServices::FillMissing(PlatformServices given) {
    PlatformServices ours = GetServices();
    auto fill = [](auto*& slot, auto* fallback) {
        if (!slot)
            slot = fallback;
    };
    fill(given.gallery, ours.gallery);
    fill(given.shareSheet, ours.shareSheet);
    fill(given.clipboard, ours.clipboard);
    fill(given.urlOpener, ours.urlOpener);
    fill(given.notifications, ours.notifications);
    fill(given.analytics, ours.analytics);
    if (given.adNetworks.empty())
        given.adNetworks = ours.adNetworks;
    return given;
}

void DesktopServices::Step() {
    for (auto& network : adNetworks)
        network->Step();
}

SimulatedAdNetwork* DesktopServices::FindAdNetwork(const std::string& provider) const {
    for (const auto& network : adNetworks) {
        if (network->GetProvider() == provider)
            return network.get();
    }
    return nullptr;
}
