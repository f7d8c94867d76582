#include "menu/CatalogChain.h"

#include <cstdio>

#include "catalog/AdConfigs.h"
#include "catalog/CategoryList.h"
#include "catalog/Clock.h"
#include "catalog/GlobalData.h"
#include "catalog/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/storage/File.h"
#include "services/AdManager.h"

namespace {

constexpr const char* DAILY_SUBTITLE = "Color daily image now!";

// An HTTP error status counts as a failed load: its body is an error page, not the document.
bool Failed(const WebRequest& request) {
    return !request.IsSuccess();
}

// The document of a finished request, or why there is none; the reason is logged under `what`.
template <typename T> Result<T> ReadDocument(const WebRequest& request, const std::string& what) {
    if (Failed(request)) {
        Log::Error(what + ": " + request.GetError());
        return Error{request.GetError()};
    }
    Result<T> parsed = JsonRecord::Parse<T>(request.GetText());
    if (!parsed.ok())
        Log::Error(what + " does not read: " + parsed.error());
    return parsed;
}

struct Today {
    int year;
    int month;
    int day;
};

Today TodayDate() {
    const auto date = Clock::Today();
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

} // namespace

std::shared_ptr<WebRequest> CatalogChain::GetJson(const std::string& url, long stallSeconds, long totalMs) {
    // Every catalog document is a JSON text well under File::MAX_JSON_BYTES; a larger body is not
    // one of them, and the cap keeps a broken server from filling memory.
    WebRequestOptions options;
    options.maxBodyBytes = static_cast<int64_t>(File::MAX_JSON_BYTES);
    options.lowSpeedTime = stallSeconds;
    options.timeoutMs = totalMs;
    return WebRequest::Get(url, options);
}

Task<bool> CatalogChain::AsyncFetchAdPlacements() {
    auto request = co_await GetJson(adConfigUrl);
    if (Failed(*request)) {
        Log::Error("ad placements: " + request->GetError());
        co_return false;
    }
    if (auto parsed = JsonRecord::Parse<AdConfigs>(request->GetText()); !parsed.ok()) {
        Log::Error("ad placements ignored: " + parsed.error());
    } else if (AdManager* ads = AdManager::instance) {
        ads->listAdConfig.clear();
        for (AdConfig& config : parsed.value().listAdConfig) {
            ads->listAdConfig.push_back(std::move(config));
        }
        parsed.value().listAdConfig.clear();
        ads->InitializeAd();
    }
    co_return true;
}

Task<bool> CatalogChain::AsyncFetchAdDisplay() {
    auto request = co_await GetJson(adDisplayConfig);
    if (Failed(*request)) {
        Log::Error("ad display settings: " + request->GetError());
        co_return false;
    }
    if (auto parsed = JsonRecord::Parse<AdDisplayConfig>(request->GetText()); parsed.ok()) {
        GlobalData::adDisplayConfig = std::make_shared<AdDisplayConfig>(parsed.value());
    } else {
        Log::Error("ad display settings ignored: " + parsed.error());
    }
    co_return true;
}

Task<Result<CatalogSnapshot>> CatalogChain::AsyncFetchCatalog() {
    CatalogSnapshot next;

    // Categories: an empty list is as useless as none.
    {
        auto request = co_await GetJson(categoryUrl);
        Result<CategoryList> parsed = ReadDocument<CategoryList>(*request, "category list");
        if (!parsed.ok()) {
            co_return Error{"category list: " + parsed.error()};
        }
        if (parsed.value().dataList.empty()) {
            Log::Error("category list: no categories");
            co_return Error{"category list: no categories"};
        }
        next.categories = std::move(parsed.value().dataList);
        if (next.categories.size() > MAX_CATEGORIES) {
            Log::Error("category list: " + std::to_string(next.categories.size()) +
                       " categories, the bar shows the first " + std::to_string(MAX_CATEGORIES));
            next.categories.resize(MAX_CATEGORIES);
        }
    }
    // The daily list may be empty (a new catalog), but it must be one.
    {
        auto request = co_await GetJson(dailyArtUrl);
        Result<GameDataList> parsed = ReadDocument<GameDataList>(*request, "daily list");
        if (!parsed.ok()) {
            co_return Error{"daily list: " + parsed.error()};
        }
        next.daily = std::make_shared<GameDataList>(std::move(parsed.value()));
        FilterDaily(next.daily->dataList);
    }
    // Top pages: the pager needs at least one once the dates have been applied.
    {
        auto request = co_await GetJson(topPageUrl);
        Result<PageItemDataList> parsed = ReadDocument<PageItemDataList>(*request, "top pages");
        if (!parsed.ok()) {
            co_return Error{"top pages: " + parsed.error()};
        }
        next.pages = std::make_shared<PageItemDataList>(std::move(parsed.value()));
        if (!next.pages->pages.empty()) {
            ProcessTopPages(*next.pages, next.daily->dataList);
        }
        if (next.pages->pages.empty()) {
            Log::Error("top pages: none is shown today");
            co_return Error{"top pages: none is shown today"};
        }
    }
    // The music list is optional: a failure leaves the store as it was. Bounded in all, not only
    // against a stall: a server dripping a few bytes a second never stalls.
    {
        auto request = co_await GetJson(musicListUrl, musicListSeconds, musicListSeconds * 1000);
        if (!Failed(*request)) {
            if (auto parsed = JsonRecord::Parse<MusicItemDataList>(request->GetText()); parsed.ok()) {
                next.music = std::make_shared<MusicItemDataList>(std::move(parsed.value()));
            } else {
                Log::Error("music list does not read: " + parsed.error());
            }
        } else {
            Log::Error("music list: " + request->GetError());
        }
    }
    co_return next;
}

Task<> CatalogChain::AsyncFetchDaily() {
    co_await WaitFrame{};
    auto request = co_await GetJson(dailyArtUrl);
    Result<GameDataList> parsed = Error{"not loaded"};
    if (!Failed(*request)) {
        parsed = JsonRecord::Parse<GameDataList>(request->GetText());
    }
    request.reset();
    if (parsed.ok()) {
        auto daily = std::make_shared<GameDataList>(std::move(parsed.value()));
        FilterDaily(daily->dataList);
        CommitDaily(std::move(daily));
    } else {
        Log::Error("daily list: " + parsed.error());
        CommitDaily(std::make_shared<GameDataList>());
    }
}

void CatalogChain::Commit(CatalogSnapshot next) {
    GlobalData::ListCategory = std::move(next.categories);
    GlobalData::dailyDataList = std::move(next.daily);
    GlobalData::pageItemDataList = std::move(next.pages);
    if (next.music) {
        GlobalData::musicDataList = std::move(next.music);
    }
}

void CatalogChain::CommitDaily(std::shared_ptr<GameDataList> daily) {
    GlobalData::dailyDataList = std::move(daily);
}

void CatalogChain::ClearCatalog() {
    GlobalData::ListCategory.clear();
    GlobalData::ListGameData.clear();
    GlobalData::dailyDataList.reset();
    GlobalData::pageItemDataList.reset();
}

void CatalogChain::FilterDaily(std::vector<std::shared_ptr<GameData>>& records) {
    const Today today = TodayDate();
    std::erase_if(records, [&](const std::shared_ptr<GameData>& record) {
        if (!record) {
            return true;
        }
        if (record->year > today.year) {
            return true;
        }
        if (record->year == today.year && record->month > today.month) {
            return true;
        }
        return record->itemKind != GameData::ITEM_KIND_MONTH && record->year == today.year &&
               record->month == today.month && record->day > today.day;
    });
    for (const auto& record : records) {
        if (GlobalData::IsGameFinished(record->itemID)) {
            record->isFinished = true;
        }
    }
}

void CatalogChain::ProcessTopPages(PageItemDataList& pageItemDataList,
                                   const std::vector<std::shared_ptr<GameData>>& daily) {
    const int todayKey = Clock::TodayKey();
    auto& pages = pageItemDataList.pages;
    std::erase_if(pages, [todayKey](const std::shared_ptr<PageItem>& page) {
        return !page || todayKey < page->ActiveFrom || page->ActiveEnd < todayKey;
    });

    std::shared_ptr<GameData> first;
    for (const auto& record : daily) {
        if (record && record->itemKind != GameData::ITEM_KIND_MONTH) {
            first = record;
            break;
        }
    }
    const Today today = TodayDate();
    if (!first || first->year != today.year || first->month != today.month || first->day != today.day) {
        return;
    }
    auto page = std::make_shared<PageItem>();
    page->Action = "PLAY";
    page->ActiveFrom = todayKey;
    page->ActiveEnd = todayKey;
    page->HintFree = first->hintFree;
    page->ImageUrl = first->imageUrl;
    page->ItemID = first->itemID;
    page->MapUrl = first->mapUrl;
    page->PieceUrl = first->pieceUrl;
    page->ThumbUrl = first->thumbUrl;
    page->ItemKind = PageItem::PAGE_ITEM_KIND_GAME_DATA;
    page->RequestUrl = "";
    page->SubTitle = first->title.empty() ? DAILY_SUBTITLE : first->title;
    char dayText[8];
    std::snprintf(dayText, sizeof dayText, "%02d", today.day);
    page->Title = std::string(dayText) + "\n" + Clock::MonthName(today.month);
    pages.insert(pages.begin(), std::move(page));
}
