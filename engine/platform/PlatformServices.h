// The OS services the screens use, as the host hands them down: non-owning pointers filled by the
// host (desktop implementations, a phone's, or a test's fakes) that outlive every scene.
#pragma once

#include <string_view>
#include <vector>

class AdNetwork;
class AnalyticsSink;
class Clipboard;
class GallerySaver;
class LinkSource;
class NotificationBridge;
class ShareSheet;
class UrlOpener;

struct PlatformServices {
    GallerySaver* gallery = nullptr;
    ShareSheet* shareSheet = nullptr;
    Clipboard* clipboard = nullptr;
    UrlOpener* urlOpener = nullptr;
    NotificationBridge* notifications = nullptr;
    AnalyticsSink* analytics = nullptr;
    std::vector<AdNetwork*> adNetworks;
    LinkSource* links = nullptr; // none: links that open the app are not received

    // The network of that configuration name, or nullptr.
    AdNetwork* FindAdNetwork(std::string_view provider) const;
};
