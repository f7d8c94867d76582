// The main menu's loading chain below the screen: fetches the ad settings and the catalog
// documents, reads and checks them into one snapshot, and is the one place that writes the
// catalog's slots of GlobalData. The screen (dialogs, retries, building the bar and lists) stays
// with the controller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "catalog/GameDataList.h"
#include "catalog/PageItemDataList.h"
#include "engine/core/Result.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/Task.h"
#include "menu/CatalogSnapshot.h"

class CatalogChain {
public:
    // The music list is optional and comes before the library is built: it may hold the screen
    // back this long in all, however slowly its server drips.
    static constexpr long MUSIC_LIST_SECONDS = 5;

    // The category bar holds one tab per category; more than this many make a bar nobody can
    // scroll through and cost memory and frame time for tabs never seen. A longer list keeps its
    // first MAX_CATEGORIES, with a log line.
    static constexpr size_t MAX_CATEGORIES = 200;

    std::string adConfigUrl;
    std::string adDisplayConfig;
    std::string categoryUrl;
    std::string dailyArtUrl;
    std::string topPageUrl;
    std::string musicListUrl;
    long musicListSeconds = MUSIC_LIST_SECONDS; // s, whole transfer

    // The ad placements: handed to AdManager when they read; a body that does not read is ignored.
    // False when the request failed.
    Task<bool> AsyncFetchAdPlacements();
    // The ad display document into GlobalData; false as above.
    Task<bool> AsyncFetchAdDisplay();
    // Categories, daily list, top pages and music list, in that order, read and checked; the
    // first step that fails ends it with why. Nothing is stored.
    Task<Result<CatalogSnapshot>> AsyncFetchCatalog();
    // The daily section's own load, committed: the filtered list, or an empty one on any failure.
    Task<> AsyncFetchDaily();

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
