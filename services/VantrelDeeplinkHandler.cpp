#include "services/VantrelDeeplinkHandler.h"

#include <algorithm>
#include <exception>

#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "catalog/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/LinkSource.h"
#include "engine/storage/File.h"
#include "services/DeeplinkParser.h"
#include "services/DialogManager.h"
#include "view/GlobalConstant.h"

namespace {

// Lowers a count when the routine that raised it ends, however it ends (a destroyed handler stops
// its routines before its fields go).
struct CountGuard {
    int& count;
    explicit CountGuard(int& c) : count(c) { ++count; }
    ~CountGuard() { --count; }
    CountGuard(const CountGuard&) = delete;
    CountGuard& operator=(const CountGuard&) = delete;
};

struct ClaimGuard {
    std::set<int>& ids;
    int id;
    ClaimGuard(std::set<int>& s, int i) : ids(s), id(i) { ids.insert(id); }
    ~ClaimGuard() { ids.erase(id); }
    ClaimGuard(const ClaimGuard&) = delete;
    ClaimGuard& operator=(const ClaimGuard&) = delete;
};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

VantrelDeeplinkHandler::VantrelDeeplinkHandler()
    : acceptsLinks([] { return GlobalData::localBonusDataList != nullptr; }),
      isNetworkReachable([] { return true; }),
      showToast([](const std::string& message) { DialogManager::ShowToast(message, TOAST_SECONDS); }) {}

VantrelDeeplinkHandler::~VantrelDeeplinkHandler() {
    // The routines' guards point into this object's fields.
    StopAllRoutines();
}

void VantrelDeeplinkHandler::Update() {
    if (IsDuplicate() || !linkSource) {
        return;
    }
    while (linksInFlight < MAX_LINKS_IN_FLIGHT && (!acceptsLinks || acceptsLinks())) {
        auto link = linkSource->PollLink();
        if (!link) {
            break;
        }
        OnDeepLinkURLOpened(*link);
    }
}

void VantrelDeeplinkHandler::OnDeepLinkURLOpened(const std::string& deepLinkUrl) {
    StartRoutine(AsyncHandleDeeplink(deepLinkUrl));
}

void VantrelDeeplinkHandler::Toast(const std::string& message) const {
    if (showToast) {
        showToast(message);
    }
}

Routine VantrelDeeplinkHandler::AsyncHandleDeeplink(std::string deepLinkUrl) {
    CountGuard inFlight(linksInFlight);
    co_await WaitSeconds{0.1f};
    if (isNetworkReachable && !isNetworkReachable()) {
        Toast(GlobalConstant::ERROR_NETWORK);
        co_return;
    }
    if (StartsWith(deepLinkUrl, scheme)) {
        co_await ProcessTintaraScheme(std::move(deepLinkUrl));
    } else if (StartsWith(deepLinkUrl, httpScheme)) {
        co_await ProcessHttpScheme(std::move(deepLinkUrl));
    }
}

Routine VantrelDeeplinkHandler::ProcessTintaraScheme(std::string deepLinkUrl) {
    auto bonus = DeeplinkParser::ParseTintaraScheme(deepLinkUrl, scheme);
    if (!bonus) {
        co_return;
    }
    co_await AsyncClaimBonus(bonus->name, bonus->id);
}

Routine VantrelDeeplinkHandler::ProcessHttpScheme(std::string deepLinkUrl) {
    auto bonus = DeeplinkParser::ParseHttpScheme(deepLinkUrl);
    if (!bonus) {
        co_return;
    }
    co_await AsyncClaimBonus(bonus->name, bonus->id);
}

Routine VantrelDeeplinkHandler::AsyncClaimBonus(std::string name, int id) {
    if (claimsInFlight.count(id)) {
        co_await WaitUntil{[this, id] { return claimsInFlight.count(id) == 0; }};
    }
    ClaimGuard claiming(claimsInFlight, id);

    std::vector<int> claimed = LoadLocalCacheBonus();
    if (std::find(claimed.begin(), claimed.end(), id) != claimed.end()) {
        Toast(GlobalConstant::ERROR_BONUS_HAS_CLAIMED);
        co_return;
    }

    WebRequestOptions options;
    options.maxBodyBytes = MAX_BONUS_BYTES;
    auto request = co_await WebRequest::Get(DeeplinkParser::BonusFileUrl(requestDeepLinkUrl, name), options);
    if (!request->IsSuccess()) {
        Log::Error("bonus " + name + ": " + request->GetError());
        Toast(GlobalConstant::ERROR_NETWORK);
        co_return;
    }
    auto parsed = JsonRecord::Parse<GameDataList>(request->GetText());
    request.reset();
    if (!parsed || parsed->dataList.empty()) {
        Log::Error("bonus " + name + ": " + (parsed ? std::string("no pictures") : parsed.error()));
        Toast(GlobalConstant::ERROR_NETWORK);
        co_return;
    }
    std::vector<std::shared_ptr<GameData>> records;
    for (auto& record : parsed->dataList) {
        if (record) {
            records.push_back(record);
        }
    }
    if (records.empty()) {
        Toast(GlobalConstant::ERROR_NETWORK);
        co_return;
    }

    // The bonus list first, then the claim: a crash between the two leaves a link that can be
    // claimed again rather than pictures promised and missing.
    if (!GlobalData::localBonusDataList) {
        GlobalData::localBonusDataList = std::make_shared<GameDataList>();
    }
    auto& list = GlobalData::localBonusDataList->dataList;
    list.insert(list.begin(), records.begin(), records.end());
    try {
        GlobalData::SaveLocalBonus();
    } catch (const std::exception& e) {
        // Not kept on the device: not given either, so the same link can be tried again.
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(records.size()));
        Log::Error(std::string("bonus list not saved: ") + e.what());
        Toast(GlobalConstant::ERROR_NETWORK);
        co_return;
    }
    claimed.insert(claimed.begin(), id);
    try {
        SaveLocalCacheBonus(SerialListBonusID(claimed));
    } catch (const std::exception& e) {
        Log::Error(std::string("claimed links not saved: ") + e.what());
    }
    Toast(GlobalConstant::ERROR_CLAIMED_BONUS_SUCCESS);
}

std::vector<int> VantrelDeeplinkHandler::LoadLocalCacheBonus() {
    const std::string path = GlobalData::PathOf(CACHE_BONUS);
    if (!File::Exists(path)) {
        return {};
    }
    try {
        return DeeplinkParser::ParseClaimedIds(File::ReadAllText(path, File::MAX_JSON_BYTES));
    } catch (const std::exception& e) {
        Log::Error(std::string("claimed links unreadable: ") + e.what());
        return {};
    }
}

std::string VantrelDeeplinkHandler::SerialListBonusID(const std::vector<int>& arrayID) {
    return DeeplinkParser::JoinClaimedIds(arrayID);
}

void VantrelDeeplinkHandler::SaveLocalCacheBonus(const std::string& content) {
    File::WriteAllText(GlobalData::PathOf(CACHE_BONUS), content);
}
