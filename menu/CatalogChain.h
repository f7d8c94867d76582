// The main menu's loading chain below the screen: fetches the ad settings and the catalog
// documents, reads and checks them into one snapshot, and is the one place that writes the
// catalog's slots of GlobalData. The screen (dialogs, retries, building the bar and lists) stays
// with the controller.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "catalog/GameDataList.h"
#include "catalog/PageItemDataList.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/Routine.h"
#include "menu/CatalogSnapshot.h"

class CatalogChain {
public:
    // The music list is optional and comes before the library is built: it may hold the screen
    // back this long in all, however slowly its server drips.
    static constexpr long MUSIC_LIST_SECONDS = 5;

    std::string adConfigUrl;
    std::string adDisplayConfig;
    std::string categoryUrl;
    std::string dailyArtUrl;
    std::string topPageUrl;
    std::string musicListUrl;
    long musicListSeconds = MUSIC_LIST_SECONDS; // s, whole transfer

    // Outcome of the last routine that ran.
    bool failed = false;                     // a network (or, for the catalog, a reading) failure
    std::optional<CatalogSnapshot> snapshot; // AsyncFetchCatalog's catalog, until committed

    // The ad placements: handed to AdManager when they read; a body that does not read is ignored.
    // failed: the request did not succeed.
    Routine AsyncFetchAdPlacements();
    // The ad display document into GlobalData; failed as above.
    Routine AsyncFetchAdDisplay();
    // Categories, daily list, top pages and music list, in that order, into `snapshot`; the first
    // step that fails ends it with failed set and no snapshot.
    Routine AsyncFetchCatalog();
    // The daily section's own load, committed: the filtered list, or an empty one on any failure.
    Routine AsyncFetchDaily();

    // Writes the snapshot into the stores, all of it at once.
    static void Commit(CatalogSnapshot snapshot);
    // The daily section's list into its store.
    static void CommitDaily(std::shared_ptr<GameDataList> daily);
    // A new day: the catalog's slots emptied before the chain runs again.
    static void ClearCatalog();

    // Drops the daily records after today and marks the finished ones.
    static void FilterDaily(std::vector<std::shared_ptr<GameData>>& records);
    // Drops the pages outside their active days and puts today's daily picture (the first record
    // of `daily` that is not a month header, when it is dated today) in front.
    static void ProcessTopPages(PageItemDataList& pageItemDataList,
                                const std::vector<std::shared_ptr<GameData>>& daily);

    // A catalog document: capped at the JSON size limit, with its stall guard.
    static std::shared_ptr<WebRequest> GetJson(const std::string& url,
                                               long stallSeconds = WebRequestOptions{}.lowSpeedTime,
                                               long totalMs = WebRequestOptions{}.timeoutMs);
};
