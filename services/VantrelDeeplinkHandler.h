// Links that open the app give the user bonus pictures: the handler reads the link (the app's own
// scheme or a web link), downloads the named bonus file, puts its pictures at the front of the
// bonus list and remembers the link id so a link is claimed once. It lives for the whole run, so a
// link handed over while a picture is being colored is handled there too.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/SingleInstance.h"

class LinkSource;

class VantrelDeeplinkHandler : public SingleInstance<VantrelDeeplinkHandler> {
public:
    static constexpr const char* CACHE_BONUS = "cache_link_id"; // claimed-links file, data folder
    static constexpr float TOAST_SECONDS = 2;
    // Links handled at once; more wait in the link source, whose queue is bounded too.
    static constexpr int MAX_LINKS_IN_FLIGHT = 4;
    // A bonus file lists a handful of pictures; far more is not one.
    static constexpr int64_t MAX_BONUS_BYTES = int64_t{4} << 20;

    // Deployment settings.
    std::string scheme;             // custom scheme, without "://"
    std::string httpScheme;         // prefix of the web links the app accepts
    std::string requestDeepLinkUrl; // base address of the bonus files

    // Where links come from; none: only OnDeepLinkURLOpened.
    LinkSource* linkSource = nullptr;
    // Links are taken from the source only while this holds: by default once the user's stores
    // are loaded (the main menu's start), so a claim never writes a bonus list it has not read.
    std::function<bool()> acceptsLinks;
    // The device's network state; the desktop has no such report and says yes.
    std::function<bool()> isNetworkReachable;
    // By default DialogManager::ShowToast(message, TOAST_SECONDS).
    std::function<void(const std::string& message)> showToast;

    VantrelDeeplinkHandler();
    ~VantrelDeeplinkHandler() override;

    // The entry point for the platform: starts AsyncHandleDeeplink and returns.
    void OnDeepLinkURLOpened(const std::string& deepLinkUrl);
    Routine AsyncHandleDeeplink(std::string deepLinkUrl);
    Routine ProcessTintaraScheme(std::string deepLinkUrl);
    Routine ProcessHttpScheme(std::string deepLinkUrl);

    // The claimed link ids in file order; empty when the file is missing or unreadable.
    static std::vector<int> LoadLocalCacheBonus();
    static std::string SerialListBonusID(const std::vector<int>& arrayID);
    // Replaces the claimed-links file (atomically); raises IOException when it cannot.
    static void SaveLocalCacheBonus(const std::string& content);

    // Takes waiting links from the link source.
    void Update() override;

    int GetLinksInFlight() const { return linksInFlight; }

private:
    Routine AsyncClaimBonus(std::string name, int id);
    void Toast(const std::string& message) const;

    int linksInFlight = 0;
    // Ids whose claim runs now: a second link with the same id waits for the first to end, so the
    // two cannot both find the id unclaimed and both add the pictures.
    std::set<int> claimsInFlight;
};
