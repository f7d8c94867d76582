// Start-up, catalog loading and the return from the coloring scene.
#include "menu/MainMenuController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "catalog/AchievementTable.h"
#include "catalog/AdConfigs.h"
#include "catalog/CategoryList.h"
#include "catalog/Clock.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "catalog/MusicItemDataList.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/SnapPagerController.h"
#include "menu/VerticalListViewController.h"
#include "services/AdManager.h"
#include "services/DialogManager.h"
#include "services/PanelBlockTouchController.h"
#include "services/PanelContinueController.h"
#include "services/SettingsController.h"
#include "view/GlobalConstant.h"

namespace {

// Taken during static initialisation, so close enough to the start of the process to tell how
// long the user waited for the library.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
bool readyLogged = false;

constexpr float ERROR_DIALOG_DELAY = 0.3f; // s between closing the progress dialog and the error
constexpr int WORKS_KEPT_WHOLE = 10;       // the most recent works keep their large files
constexpr const char* DAILY_SUBTITLE = "Color daily image now!";

// Every catalog document is a JSON text well under File::MAX_JSON_BYTES; a larger body is not one
// of them, and the cap keeps a broken server from filling memory.
std::shared_ptr<WebRequest> GetJson(const std::string& url,
                                    long stallSeconds = WebRequestOptions{}.lowSpeedTime) {
    WebRequestOptions options;
    options.maxBodyBytes = static_cast<int64_t>(File::MAX_JSON_BYTES);
    options.lowSpeedTime = stallSeconds;
    return WebRequest::Get(url, options);
}

// The music list is optional and comes before the library is built: a stalled one may hold the
// screen back only briefly.
constexpr long MUSIC_LIST_STALL_SECONDS = 5;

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

std::string TodayText() {
    return std::to_string(Clock::TodayKey());
}

float FadeDuration() {
    return PanelBlockTouchController::instance ? PanelBlockTouchController::instance->fadeDuration : 0.3f;
}

void StartBackgroundMusic() {
    if (SettingsController::instance) {
        SettingsController::instance->StartBackgroundMusic();
    }
}

// Opens the list at the shown record `index`; the list itself opens at its top when the index is
// not one of the records it shows (-1, or one hidden by the hide-colored setting).
void FillListAt(VerticalListViewController* list, const std::vector<std::shared_ptr<GameData>>& records,
                int topPadding, int index) {
    if (!list) {
        return;
    }
    list->DisableScrollHanlder();
    list->PrepareListGameData(records, topPadding, index);
}

void AddHeight(RectTransform* rect, float amount) {
    if (rect) {
        rect->SetSizeWithCurrentAnchors(1, rect->rect().height + amount);
    }
}

const std::vector<std::shared_ptr<GameData>>& RecordsOf(const std::shared_ptr<GameDataList>& list) {
    static const std::vector<std::shared_ptr<GameData>> none;
    return list ? list->dataList : none;
}

} // namespace

void MainMenuController::Awake() {
    instance = this;
    if (deletePrefs) {
        PlayerPrefs::DeleteAll();
    }
}

void MainMenuController::Start() {
    StartRoutine(AsyncSafeArea());
    if (GlobalGameState::selectedMenuIndex < 0) {
        if (selectedBottomItem) {
            ShowButtonSelected(selectedBottomItem, true);
        }
        GlobalData::InitGlobalData();
        GlobalGameState::dateOpenGame = TodayText();
        StartRoutine(AsyncStartGame());
        GlobalGameState::selectedMenuIndex = 0;
    } else if (TodayText() == GlobalGameState::dateOpenGame) {
        StartRoutine(AsyncStartAtItemIndex());
    } else {
        GlobalGameState::dateOpenGame = TodayText();
        // The reload shows the library, so the library's button is the one to light up.
        StartRoutine(AsyncActiveBottomMenuAtIndex(0));
        StartRoutine(AsyncReloadGame());
    }
    if (bottomMenuIndicator) {
        GameObject::Destroy(bottomMenuIndicator);
        bottomMenuIndicator = nullptr;
    }
}

void MainMenuController::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::Back)) {
        return;
    }
    if (DialogManager::HandleBack()) {
        return;
    }
    if (PanelContinueController::instance && PanelContinueController::instance->HandleBack()) {
        return;
    }
    if (IsAchievementPanelOpen()) {
        OnButtonBackAchievementClicked();
    }
}

void MainMenuController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

Routine MainMenuController::AsyncSafeArea() {
    co_await WaitFrame{};
    const Rect safe = Screen::safeArea;
    const float screenWidth = static_cast<float>(Screen::width > 0 ? Screen::width : 1);
    // The safe area counts from the bottom edge; the insets are the bands outside it.
    const float topInset = static_cast<float>(Screen::height) - safe.yMax();
    const float bottomInset = safe.y;
    const float panelWidth = topPanel ? topPanel->rect().width : LAYOUT_WIDTH;
    topPaddingSafeArea = topInset * panelWidth / screenWidth;
    // In layout units like every other height of the panel, whatever the screen's pixel width.
    AddHeight(topPanel, topPaddingSafeArea);
    // The bar spans the canvas too: its width, not the upright layout's, gives the units.
    bottomPaddingSafeArea = bottomInset * panelWidth / screenWidth;
    AddHeight(pnlBottom, bottomPaddingSafeArea);
    if (topPanel) {
        topPanelStartPosition = topPanel->localPosition();
    }
    if (verticalListView) {
        verticalListView->verticalListViewDelegate = this;
    }
    AddHeight(pnlMyArtTitle, topPaddingSafeArea);
    AddHeight(panelAchievementTitle, topPaddingSafeArea);
    if (listAchievementContent) {
        if (auto* layout = listAchievementContent->gameObject()->GetComponent<VerticalLayoutGroup>()) {
            layout->padding.top += static_cast<float>(static_cast<int>(topPaddingSafeArea));
        }
    }
}

Routine MainMenuController::AsyncStartGame() {
    DialogManager::ShowProgressDialog();
    co_await WaitFrame{};
    LoadAdConfig();
}

void MainMenuController::LoadAdConfig() {
    // One chain at a time: a retry tapped while the chain still runs starts it over.
    StopRoutine(chainRoutine);
    chainRoutine = StartRoutine(AsyncLoadAdConfig());
}

Routine MainMenuController::AsyncLoadAdConfig() {
    co_await WaitFrame{};
    auto adRequest = co_await GetJson(adConfigUrl);
    if (Failed(*adRequest)) {
        Log::Error("ad placements: " + adRequest->GetError());
        DialogManager::CloseProgressDialog();
        co_await WaitSeconds{ERROR_DIALOG_DELAY};
        ShowError(GlobalConstant::ERROR_LOAD_AD_CONFIG, &MainMenuController::OnRetryLoadAd);
    } else if (auto parsed = JsonRecord::Parse<AdConfigs>(adRequest->GetText()); !parsed.ok()) {
        Log::Error("ad placements ignored: " + parsed.error());
    } else if (AdManager* ads = AdManager::instance) {
        ads->listAdConfig.clear();
        for (AdConfig& config : parsed.value().listAdConfig) {
            ads->listAdConfig.push_back(std::move(config));
        }
        parsed.value().listAdConfig.clear();
        ads->InitializeAd();
    }
    adRequest.reset();

    auto displayRequest = co_await GetJson(adDisplayConfig);
    if (Failed(*displayRequest)) {
        Log::Error("ad display settings: " + displayRequest->GetError());
        DialogManager::CloseProgressDialog();
        co_await WaitSeconds{ERROR_DIALOG_DELAY};
        ShowError(GlobalConstant::ERROR_LOAD_AD_CONFIG, &MainMenuController::OnRetryLoadAd);
        co_return;
    }
    if (auto parsed = JsonRecord::Parse<AdDisplayConfig>(displayRequest->GetText()); parsed.ok()) {
        GlobalData::adDisplayConfig = std::make_shared<AdDisplayConfig>(parsed.value());
    } else {
        Log::Error("ad display settings ignored: " + parsed.error());
    }
    displayRequest.reset();
    co_await AsyncLoadGameData();
}

Routine MainMenuController::AsyncLoadGameData() {
    const int drawId = PlayerPrefs::GetInt(GlobalConstant::REQUEST_DRAW_THUMB, -1);
    const int drawVersion = PlayerPrefs::GetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, -1);
    if (drawId > 0) {
        co_await AsyncDrawWorkOnGameStart(drawId, drawVersion);
    }
    co_await WaitFrame{};

    // Categories: an empty list is as useless as none.
    {
        auto request = co_await GetJson(categoryUrl);
        Result<CategoryList> parsed = ReadDocument<CategoryList>(*request, "category list");
        if (!parsed.ok() || parsed.value().dataList.empty()) {
            co_await AsyncFailLoadGameData();
            co_return;
        }
        GlobalData::ListCategory = std::move(parsed.value().dataList);
    }
    // The achievements: the saved ones, else the built-in table, once the category count is known.
    if (!GlobalData::achievementDataList || !GlobalData::achievementDataList->achievements)
        AchievementTable::LoadAtStartUp(achievementUrl, static_cast<int>(GlobalData::ListCategory.size()));

    // The daily list may be empty (a new catalog), but it must be one.
    {
        auto request = co_await GetJson(dailyArtUrl);
        Result<GameDataList> parsed = ReadDocument<GameDataList>(*request, "daily list");
        if (!parsed.ok()) {
            co_await AsyncFailLoadGameData();
            co_return;
        }
        GlobalData::dailyDataList = std::make_shared<GameDataList>(std::move(parsed.value()));
        FilterDaily(GlobalData::dailyDataList->dataList);
    }

    // Top pages: the pager needs at least one once the dates have been applied.
    {
        auto request = co_await GetJson(topPageUrl);
        Result<PageItemDataList> parsed = ReadDocument<PageItemDataList>(*request, "top pages");
        if (!parsed.ok()) {
            co_await AsyncFailLoadGameData();
            co_return;
        }
        GlobalData::pageItemDataList = std::make_shared<PageItemDataList>(std::move(parsed.value()));
        if (!GlobalData::pageItemDataList->pages.empty()) {
            ProcessTopPages(*GlobalData::pageItemDataList);
        }
        if (GlobalData::pageItemDataList->pages.empty()) {
            Log::Error("top pages: none is shown today");
            co_await AsyncFailLoadGameData();
            co_return;
        }
    }

    // The music list is optional: the store keeps what it had.
    {
        auto request = co_await GetJson(musicListUrl, MUSIC_LIST_STALL_SECONDS);
        if (!Failed(*request)) {
            if (auto parsed = JsonRecord::Parse<MusicItemDataList>(request->GetText()); parsed.ok()) {
                GlobalData::musicDataList = std::make_shared<MusicItemDataList>(std::move(parsed.value()));
            } else {
                Log::Error("music list does not read: " + parsed.error());
            }
        } else {
            Log::Error("music list: " + request->GetError());
        }
    }

    // A retry after an earlier success (the ad dialog stays up while the catalog loads) builds
    // the screen again: nothing of the first build may stay behind.
    RemoveCategoryTabs();
    if (verticalListView) {
        verticalListView->DisableScrollHanlder();
        verticalListView->Clean();
    }
    GlobalData::ListGameData.clear();

    LoadCategoryUI();
    if (snapPagerController) {
        snapPagerController->PreparePages(GlobalData::pageItemDataList->pages);
    }
    if (!GlobalData::ListCategory.empty()) {
        GlobalGameState::selectedCategoryIndex = 0;
        SelectCategoryAtIndex(0);
        LoadGameDataForCategory(GlobalData::ListCategory.front());
    }
    PanelBlockTouchController::AnimateFadeOut();
    DialogManager::CloseProgressDialog();
    StartBackgroundMusic();
    TrimOldWorks();
    CheckAchievementAlerts();
    if (!readyLogged) {
        readyLogged = true;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - processStart);
        Log::Info("main menu ready in " + std::to_string(elapsed.count()) + " ms");
    }
}

Routine MainMenuController::AsyncFailLoadGameData() {
    DialogManager::CloseProgressDialog();
    co_await WaitSeconds{ERROR_DIALOG_DELAY};
    ShowError(GlobalConstant::ERROR_LOAD_GAME_DATA, &MainMenuController::OnRetryLoadGameData);
}

void MainMenuController::OnRetryLoadAd() {
    DialogManager::ShowProgressDialog();
    LoadAdConfig();
}

void MainMenuController::OnRetryLoadGameData() {
    DialogManager::ShowProgressDialog();
    StopRoutine(chainRoutine);
    chainRoutine = StartRoutine(AsyncLoadGameData());
}

void MainMenuController::ProcessTopPages(PageItemDataList& pageItemDataList) {
    const int today = Clock::TodayKey();
    auto& pages = pageItemDataList.pages;
    std::erase_if(pages, [today](const std::shared_ptr<PageItem>& page) {
        return !page || today < page->ActiveFrom || page->ActiveEnd < today;
    });

    const auto& daily = RecordsOf(GlobalData::dailyDataList);
    std::shared_ptr<GameData> first;
    for (const auto& record : daily) {
        if (record && record->itemKind != GameData::ITEM_KIND_MONTH) {
            first = record;
            break;
        }
    }
    if (!first) {
        return;
    }
    const auto date = Clock::Today();
    const int year = static_cast<int>(date.year());
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    if (first->year != year || first->month != month || first->day != day) {
        return;
    }
    auto page = std::make_shared<PageItem>();
    page->Action = "PLAY";
    page->ActiveFrom = today;
    page->ActiveEnd = today;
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
    std::snprintf(dayText, sizeof dayText, "%02d", day);
    page->Title = std::string(dayText) + "\n" + Clock::MonthName(month);
    pages.insert(pages.begin(), std::move(page));
}

void MainMenuController::FilterDaily(std::vector<std::shared_ptr<GameData>>& records) {
    const auto date = Clock::Today();
    const int year = static_cast<int>(date.year());
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    std::erase_if(records, [&](const std::shared_ptr<GameData>& record) {
        if (!record) {
            return true;
        }
        if (record->year > year) {
            return true;
        }
        if (record->year == year && record->month > month) {
            return true;
        }
        return record->itemKind != GameData::ITEM_KIND_MONTH && record->year == year &&
               record->month == month && record->day > day;
    });
    for (const auto& record : records) {
        if (GlobalData::IsGameFinished(record->itemID)) {
            record->isFinished = true;
        }
    }
}

void MainMenuController::LoadGameDataForCategory(const std::shared_ptr<Category>& category) {
    if (category) {
        StartRoutine(AsyncLoadGameDataForCategory(category));
    }
}

Routine MainMenuController::AsyncLoadGameDataForCategory(std::shared_ptr<Category> category) {
    if (!category) {
        co_return;
    }
    // Only the latest load may fill the list: an older one still downloading when the user picked
    // another tab would mix two categories.
    const unsigned generation = ++categoryLoadGeneration;
    const int topPadding = LibraryTopPadding();
    auto fill = [this, topPadding] {
        if (verticalListView) {
            verticalListView->PrepareListGameData(GlobalData::ListGameData, topPadding);
            verticalListView->EnableScrollHanlder();
        }
    };

    if (category->bonus) {
        co_await WaitFrame{};
        if (generation != categoryLoadGeneration) {
            co_return;
        }
        for (const auto& record : RecordsOf(GlobalData::localBonusDataList)) {
            if (record) {
                AddGameData(record);
            }
        }
        fill();
        co_return;
    }

    const auto age =
        std::chrono::duration<double, std::ratio<60>>(Clock::Now() - GlobalData::GetCacheTime(*category));
    const std::string cacheFile = File::Combine(Application::persistentDataPath, category->GetFileName());
    if (age.count() < periodReloadData && File::Exists(cacheFile)) {
        try {
            auto parsed =
                JsonRecord::Parse<GameDataList>(Util::ReadCompressFile(cacheFile, File::MAX_JSON_BYTES));
            if (!parsed.ok()) {
                throw std::runtime_error(parsed.error());
            }
            if (parsed.value().dataList.empty()) {
                throw std::runtime_error("no pictures");
            }
            for (const auto& record : parsed.value().dataList) {
                AddGameData(record);
            }
            parsed.value().dataList.clear();
            fill();
            co_return;
        } catch (const std::exception& e) {
            Log::Error("category cache " + category->GetFileName() + ": " + e.what());
        }
    }

    auto request = co_await GetJson(category->requestUrl);
    if (generation != categoryLoadGeneration) {
        co_return;
    }
    if (Failed(*request)) {
        Log::Error("category " + std::to_string(category->categoryID) + ": " + request->GetError());
        fill();
        co_return;
    }
    const std::string body = request->GetText();
    request.reset();
    auto parsed = JsonRecord::Parse<GameDataList>(body);
    if (!parsed.ok() || parsed.value().dataList.empty()) {
        Log::Error("category " + std::to_string(category->categoryID) + " has no pictures" +
                   (parsed.ok() ? std::string() : ": " + parsed.error()));
        co_return;
    }
    for (const auto& record : parsed.value().dataList) {
        AddGameData(record);
    }
    parsed.value().dataList.clear();
    fill();
    try {
        Util::WriteCompressFile(cacheFile, body);
        GlobalData::CacheNewCategory(*category);
    } catch (const std::exception& e) {
        Log::Error("category cache " + category->GetFileName() + " not written: " + e.what());
    }
}

Routine MainMenuController::AsyncLoadDailyItem() {
    co_await WaitFrame{};
    auto request = co_await GetJson(dailyArtUrl);
    Result<GameDataList> parsed = Error{"not loaded"};
    if (!Failed(*request)) {
        parsed = JsonRecord::Parse<GameDataList>(request->GetText());
    }
    request.reset();
    if (parsed.ok()) {
        GlobalData::dailyDataList = std::make_shared<GameDataList>(std::move(parsed.value()));
        FilterDaily(GlobalData::dailyDataList->dataList);
    } else {
        Log::Error("daily list: " + parsed.error());
        GlobalData::dailyDataList = std::make_shared<GameDataList>();
    }
    // Filled even when empty, so the daily section never shows the section before it; and only
    // while the daily section is still the one shown.
    if (verticalListView && GlobalGameState::selectedMenuIndex == 1) {
        verticalListView->PrepareListGameData(GlobalData::dailyDataList->dataList, DEFAULT_PADDING_TOP);
    }
}

void MainMenuController::TrimOldWorks() {
    const auto& works = RecordsOf(GlobalData::myArtDataList);
    for (size_t i = WORKS_KEPT_WHOLE; i < works.size(); ++i) {
        if (!works[i]) {
            continue;
        }
        const int id = works[i]->itemID;
        for (const std::string& name : {GameData::GetFinishedWork(id), GameData::GetMapUrl(id),
                                        GameData::GetImageUrl(id), GameData::GetPieceUrl(id)}) {
            try {
                File::Delete(File::Combine(Application::persistentDataPath, name));
            } catch (const std::exception& e) {
                Log::Error("old work " + name + " stays: " + e.what());
            }
        }
    }
}

Routine MainMenuController::AsyncReloadGame() {
    co_await WaitFrame{};
    DialogManager::ShowProgressDialog();
    PanelBlockTouchController::AnimateFadeIn();
    co_await WaitSeconds{FadeDuration()};
    if (snapPagerController) {
        snapPagerController->Clean();
    }
    if (verticalListView) {
        verticalListView->DisableScrollHanlder();
        verticalListView->Clean();
    }
    RemoveCategoryTabs();
    GlobalData::ListCategory.clear();
    GlobalData::ListGameData.clear();
    GlobalData::dailyDataList.reset();
    GlobalData::pageItemDataList.reset();
    GlobalGameState::selectedCategoryIndex = 0;
    GlobalGameState::selectedGameItemIndex = -1;
    GlobalGameState::selectedMenuIndex = 0;
    GlobalGameState::selectedMyArtIndex = 0;
    LoadAdConfig();
}

Routine MainMenuController::AsyncStartAtItemIndex() {
    PlayerPrefs::DeleteKey(GlobalConstant::REQUEST_DRAW_THUMB);
    PlayerPrefs::DeleteKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION);
    co_await WaitFrame{};
    LoadCategoryUI();
    co_await WaitFrame{};
    if (snapPagerController && GlobalData::pageItemDataList) {
        snapPagerController->PreparePages(GlobalData::pageItemDataList->pages);
    }
    co_await WaitFrame{};
    if (GlobalGameState::selectedCategoryIndex >= 0) {
        SelectCategoryAtIndex(GlobalGameState::selectedCategoryIndex);
        co_await WaitFrame{};
    }

    GameObject* button = GetBottomMenuButton(GlobalGameState::selectedMenuIndex);
    if (button) {
        ShowButtonSelected(button, true);
    }
    const int index = GlobalGameState::selectedGameItemIndex;
    switch (GlobalGameState::selectedMenuIndex) {
    case 0:
        if (verticalListView) {
            verticalListView->enableHideColored = true;
        }
        if (GlobalData::ListGameData.empty() && GlobalGameState::selectedCategoryIndex >= 0 &&
            GlobalGameState::selectedCategoryIndex < static_cast<int>(GlobalData::ListCategory.size())) {
            // The picture was opened (from the pager) before its category had loaded: load it now,
            // or the library would come back empty with its tab already selected.
            LoadGameDataForCategory(GlobalData::ListCategory[GlobalGameState::selectedCategoryIndex]);
            break;
        }
        FillListAt(verticalListView, GlobalData::ListGameData, LibraryTopPadding(), index);
        // The list reopens where it was: the top panel stands where scrolling there leaves it, so
        // it neither covers the first rows nor jumps at the next scroll.
        if (RectTransform* content =
                verticalListView ? GetRectTransform(verticalListView->gameObject()) : nullptr;
            content && topPanel) {
            const float listY =
                std::clamp(content->anchoredPosition.y, 0.0f, static_cast<float>(TOP_PANEL_HIDE_HEIGHT));
            Vector3 p = topPanel->localPosition();
            topPanel->SetLocalPosition({p.x, topPanelStartPosition.y + listY, p.z});
        }
        break;
    case 1:
        EnableDisableTopCategory(button, false);
        if (verticalListView) {
            verticalListView->enableHideColored = false;
        }
        FillListAt(verticalListView, RecordsOf(GlobalData::dailyDataList), DEFAULT_PADDING_TOP, index);
        ShowSection(1);
        break;
    case 2:
        EnableDisableTopCategory(button, false);
        if (verticalListView) {
            verticalListView->enableHideColored = false;
        }
        ShowSection(2);
        GlobalGameState::selectedMyArtIndex = 1;
        co_await AsyncBindMyArt(true);
        break;
    case 3:
        OnNewsMenuClicked(button);
        break;
    case 4:
        OnSettingsMenuClicked(button);
        break;
    default:
        break;
    }
    co_await WaitFrame{};
    PanelBlockTouchController::AnimateFadeOut();
    DialogManager::CloseProgressDialog();
    if (button) {
        selectedBottomItem = button;
    }
    CheckAchievementAlerts();
    co_await WaitSeconds{FadeDuration()};
}

Routine MainMenuController::AsyncActiveBottomMenuAtIndex(int itemIndex) {
    co_await WaitFrame{};
    if (GameObject* button = GetBottomMenuButton(itemIndex)) {
        ShowButtonSelected(button, true);
        selectedBottomItem = button;
    }
}

Routine MainMenuController::AsyncDrawWorkOnGameStart(int, int) {
    // The redraw itself is not here yet: like a redraw without its input files, the hook only
    // clears the request so it is not tried at every load.
    co_await WaitFrame{};
    PlayerPrefs::DeleteKey(GlobalConstant::REQUEST_DRAW_THUMB);
    PlayerPrefs::DeleteKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION);
}

void MainMenuController::AddGameData(const std::shared_ptr<GameData>& gameData) {
    if (!gameData) {
        return;
    }
    if (GlobalData::IsGameFinished(gameData->itemID)) {
        gameData->isFinished = true;
    }
    gameData->NormalizeItemKind();
    GlobalData::ListGameData.push_back(gameData);
}

int MainMenuController::LibraryTopPadding() const {
    const int panelHeight = topPanel ? static_cast<int>(topPanel->rect().height) : 0;
    return panelHeight + DEFAULT_PADDING_TOP;
}

void MainMenuController::ShowError(const char* message, void (MainMenuController::*retry)()) {
    DialogManager::ShowErrorDialog(message, GlobalConstant::BUTTON_RETRY, [retry] {
        if (instance) {
            (instance->*retry)();
        }
    });
}

void MainMenuController::RemoveCategoryTabs() {
    if (!topCategoryListContent) {
        return;
    }
    GameObject* content = topCategoryListContent->gameObject();
    // Taken out of the bar at once, so the new tabs are its only children (the bar counts them by
    // index); destroyed at the end of the frame.
    while (!content->children().empty()) {
        GameObject* tab = content->children().back().get();
        tab->SetActive(false);
        tab->SetParent(nullptr);
        GameObject::Destroy(tab);
    }
}
