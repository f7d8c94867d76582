#include "menu/MainMenuController.h"

#include <algorithm>

#include "catalog/Clock.h"
#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "menu/ItemDataSource.h"
#include "menu/PackController.h"
#include "menu/SafeAreaLayout.h"
#include "menu/SnapPagerController.h"
#include "menu/UICategoryItem.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogManager.h"
#include "services/PanelBlockTouchController.h"
#include "services/PanelContinueController.h"
#include "services/SettingsController.h"
#include "services/SoundManager.h"
#include "view/GlobalConstant.h"

namespace {

constexpr int WORKS_KEPT_WHOLE = 10; // the most recent works keep their large files
constexpr int SECTION_LIBRARY = SectionPanels::SECTION_LIBRARY;
constexpr int SECTION_DAILY = SectionPanels::SECTION_DAILY;
constexpr int SECTION_MY_ARTS = SectionPanels::SECTION_MY_ARTS;
constexpr int SECTION_NEWS = SectionPanels::SECTION_NEWS;
constexpr int SECTION_SETTINGS = SectionPanels::SECTION_SETTINGS;

std::string TodayText() {
    return std::to_string(Clock::TodayKey());
}

const std::vector<std::shared_ptr<GameData>>& RecordsOf(const std::shared_ptr<GameDataList>& list) {
    static const std::vector<std::shared_ptr<GameData>> none;
    return list ? list->dataList : none;
}

} // namespace

// ---- Collaborators, with the scene's current parts ----

CatalogChain& MainMenuController::Chain() {
    chain.adConfigUrl = adConfigUrl;
    chain.adDisplayConfig = adDisplayConfig;
    chain.categoryUrl = categoryUrl;
    chain.dailyArtUrl = dailyArtUrl;
    chain.topPageUrl = topPageUrl;
    chain.musicListUrl = musicListUrl;
    return chain;
}

CategoryBar& MainMenuController::Bar() {
    bar.viewport = topCategoryList;
    bar.content = topCategoryListContent;
    bar.tabTemplate = categoryItemTemplate;
    return bar;
}

SectionPanels& MainMenuController::Panels() {
    panels.list = listGameDataScrollRect;
    panels.myArtTitle = pnlMyArtTitle;
    panels.news = pnlNews;
    panels.settings = pnlSettings;
    panels.bottomMenu = bottomMenu;
    return panels;
}

MyArtsSection& MainMenuController::MyArts() {
    myArts.list = verticalListView;
    myArts.empty = emptyMyArt;
    myArts.topPadding = MyArtTopPadding();
    return myArts;
}

NewsSection& MainMenuController::News() {
    news.scrollList = scrollListNews;
    news.cellTemplate = newsItemTemplate;
    news.urlOpener = urlOpener;
    news.onButton = [] { SoundManager::PlayButtonClicked(); };
    return news;
}

TopPanelFollower& MainMenuController::TopPanel() {
    RefreshTopPanelRest();
    topPanelFollower.panel = topPanel;
    topPanelFollower.pager = snapPagerController;
    topPanelFollower.restPosition = topPanelStartPosition;
    topPanelFollower.hideHeight = topPanelHideHeight;
    return topPanelFollower;
}

AchievementPanel& MainMenuController::Achievements() {
    achievements.area = GetComponent<RectTransform>();
    achievements.panel = panelAchievement;
    achievements.listContent = listAchievementContent;
    achievements.alertPanel = panelAlertAchievement;
    achievements.alertText = lbAchievementUnlocked;
    achievements.alertImage = imgAchievementUnlocked;
    achievements.rowTemplate = achievementItemTemplate;
    achievements.topInset = topPaddingSafeArea;
    achievements.keepClear = topCategoryList;
    achievements.showDuration = [this] { return alertShowDuration; };
    achievements.autoHide = [this] { return autoHideAlert; };
    return achievements;
}

// ---- Engine entry points ----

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
    if (SettingsController::instance && SettingsController::instance->HandleBack()) {
        return;
    }
    if (PanelContinueController::instance && PanelContinueController::instance->HandleBack()) {
        return;
    }
    if (PackController::uniqueInstance && PackController::uniqueInstance->HandleBack()) {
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
    const SafeAreaLayout layout{
        topPanel, pnlBottom, pnlMyArtTitle, panelAchievementTitle, listAchievementContent, LAYOUT_WIDTH};
    const SafeAreaLayout::Insets insets = layout.Apply();
    topPaddingSafeArea = insets.top;
    bottomPaddingSafeArea = insets.bottom;
    if (topPanel) {
        topPanelStartPosition = topPanel->localPosition();
        topPanelRestAnchor = topPanel->anchoredPosition;
        topPanelRestKnown = true;
    }
    if (verticalListView) {
        verticalListView->verticalListViewDelegate = this;
    }
}

// ---- Catalog loading (the chain itself is MainMenuStartup and CatalogChain) ----

void MainMenuController::ProcessTopPages(PageItemDataList& pageItemDataList) {
    CatalogChain::ProcessTopPages(pageItemDataList, RecordsOf(GlobalData::dailyDataList));
}

std::function<void()> MainMenuController::FillLibraryList() {
    // The padding is read when the records arrive: the window may have changed shape meanwhile.
    return [this] {
        if (verticalListView) {
            verticalListView->PrepareListGameData(GlobalData::ListGameData, LibraryTopPadding());
            verticalListView->EnableScrollHanlder();
        }
    };
}

void MainMenuController::LoadGameDataForCategory(const std::shared_ptr<Category>& category) {
    if (category) {
        ShowCategoryFailed(false);
        categoryLoad.Start(AsyncLoadGameDataForCategory(category));
    }
}

Routine MainMenuController::AsyncLoadGameDataForCategory(std::shared_ptr<Category> category) {
    categoryLoader.periodReloadData = periodReloadData;
    return categoryLoader.AsyncLoad(std::move(category), FillLibraryList(),
                                    [this] { ShowCategoryFailed(true); });
}

void MainMenuController::ShowCategoryFailed(bool failed) {
    categoryFailed = failed;
    if (emptyCategory) {
        emptyCategory->SetActive(failed && GlobalGameState::selectedMenuIndex == SECTION_LIBRARY);
    }
}

void MainMenuController::OnRetryCategoryClicked() {
    SoundManager::PlayButtonClicked();
    const int index = GlobalGameState::selectedCategoryIndex;
    if (index >= 0 && index < static_cast<int>(GlobalData::ListCategory.size())) {
        GlobalData::ListGameData.clear();
        LoadGameDataForCategory(GlobalData::ListCategory[index]);
    }
}

Routine MainMenuController::AsyncLoadDailyItem() {
    co_await Chain().AsyncFetchDaily();
    // Filled even when empty, so the daily section never shows the section before it; and only
    // while the daily section is still the one shown.
    if (verticalListView && GlobalGameState::selectedMenuIndex == SECTION_DAILY) {
        verticalListView->PrepareListGameData(RecordsOf(GlobalData::dailyDataList), DEFAULT_PADDING_TOP);
    }
}

void MainMenuController::TrimOldWorks() {
    MyArtsSection::TrimOldWorks(WORKS_KEPT_WHOLE);
}

int MainMenuController::LibraryTopPadding() const {
    const int panelHeight = topPanel ? static_cast<int>(topPanel->rect().height) : 0;
    return panelHeight + DEFAULT_PADDING_TOP;
}

void MainMenuController::RefreshTopPanelRest() {
    if (!topPanel || !topPanelRestKnown) {
        return;
    }
    const Vector3 p = topPanel->localPosition();
    const Vector2 slid = topPanel->anchoredPosition - topPanelRestAnchor;
    topPanelStartPosition = {p.x - slid.x, p.y - slid.y, p.z};
}

void MainMenuController::LayoutTopPanel(float hideHeight) {
    topPanelHideHeight = hideHeight;
    if (topPanel && topPanelRestKnown) {
        const float slid = topPanel->anchoredPosition.y - topPanelRestAnchor.y;
        topPanel->anchoredPosition.y = topPanelRestAnchor.y + std::clamp(slid, 0.0f, hideHeight);
    }
    if (verticalListView && GlobalGameState::selectedMenuIndex == SECTION_LIBRARY &&
        !verticalListView->listGameData.empty()) {
        verticalListView->SetTopPadding(LibraryTopPadding());
    }
}

int MainMenuController::MyArtTopPadding() const {
    // Below the My Arts header, as the filter buttons fill it: the header would hide the first row.
    return static_cast<int>(topPaddingSafeArea + TOP_PANEL_MYART_HIDE_HEIGHT + DEFAULT_PADDING_TOP);
}

// ---- Sections ----

void MainMenuController::ShowSection(int section) {
    Panels().Show(section);
    GlobalGameState::selectedMenuIndex = section;
    MyArts().ShowEmptyState(section == SECTION_MY_ARTS);
    ShowCategoryFailed(categoryFailed);
}

void MainMenuController::StopCategoryLoads() {
    categoryLoad.Stop();
}

void MainMenuController::OnLibraryMenuClicked(GameObject* button) {
    EnableDisableTopCategory(button, true);
    OnMenuItemClicked(button);
    if (verticalListView) {
        verticalListView->enableHideColored = true;
    }
    if (GlobalGameState::selectedCategoryIndex < 0) {
        GlobalGameState::selectedCategoryIndex = 0;
    }
    // The list comes back at its top, so the top panel comes back to its place with it.
    if (topPanel) {
        RefreshTopPanelRest();
        topPanel->SetLocalPosition(topPanelStartPosition);
    }
    const int index = GlobalGameState::selectedCategoryIndex;
    if (GlobalData::ListGameData.empty()) {
        // Another section's records must not stay on screen while this one loads.
        if (verticalListView) {
            verticalListView->Clean();
        }
        if (!categoryLoad.IsRunning() && index < static_cast<int>(GlobalData::ListCategory.size())) {
            LoadGameDataForCategory(GlobalData::ListCategory[index]);
        }
    } else if (verticalListView) {
        verticalListView->PrepareListGameData(GlobalData::ListGameData, LibraryTopPadding());
    }
    ShowSection(SECTION_LIBRARY);
}

void MainMenuController::OnDailyMenuClicked(GameObject* button) {
    EnableDisableTopCategory(button, false);
    OnMenuItemClicked(button);
    StopCategoryLoads();
    if (verticalListView) {
        verticalListView->enableHideColored = false;
    }
    if (GlobalData::dailyDataList && !GlobalData::dailyDataList->dataList.empty()) {
        if (verticalListView) {
            verticalListView->PrepareListGameData(GlobalData::dailyDataList->dataList, DEFAULT_PADDING_TOP);
        }
    } else {
        if (verticalListView) {
            verticalListView->Clean();
        }
        if (!dailyLoad.IsRunning()) {
            dailyLoad.Start(AsyncLoadDailyItem());
        }
    }
    ShowSection(SECTION_DAILY);
}

void MainMenuController::OnMyArtsMenuClicked(GameObject* button) {
    EnableDisableTopCategory(button, false);
    OnMenuItemClicked(button);
    StopCategoryLoads();
    if (verticalListView) {
        verticalListView->enableHideColored = false;
    }
    if (listActiveMyArt.empty()) {
        FilterMyArt(GlobalGameState::selectedMyArtIndex == 1);
    }
    MyArts().Show();
    ShowSection(SECTION_MY_ARTS);
}

void MainMenuController::OnNewsMenuClicked(GameObject* button) {
    EnableDisableTopCategory(button, false);
    OnMenuItemClicked(button);
    StopCategoryLoads();
    // The bundled cells, unless the scene start made them already.
    if (scrollListNews && !newsItems.empty() && !News().HasCells()) {
        LoadNewsCells();
    }
    ShowSection(SECTION_NEWS);
}

void MainMenuController::OnSettingsMenuClicked(GameObject* button) {
    EnableDisableTopCategory(button, false);
    OnMenuItemClicked(button);
    StopCategoryLoads();
    ShowSection(SECTION_SETTINGS);
}

void MainMenuController::OnMenuItemClicked(GameObject* button) {
    if (button && button != selectedBottomItem) {
        if (selectedBottomItem) {
            ShowButtonSelected(selectedBottomItem, false);
        }
        ShowButtonSelected(button, true);
        selectedBottomItem = button;
    }
    // A panel still sliding in is closed once it is in.
    if (IsAchievementPanelOpen() || achievements.IsMoving()) {
        StartRoutine(AsyncHideAchievementPanel());
    }
    SoundManager::PlayButtonClicked();
}

void MainMenuController::EnableDisableTopCategory(GameObject* button, bool enable) {
    if (button && button == selectedBottomItem) {
        return;
    }
    if (enable) {
        DisplayCanvasGroup(topPanel);
        if (snapPagerController) {
            snapPagerController->ResumeLayout();
        }
    } else {
        HideCanvasGroup(topPanel);
        if (snapPagerController) {
            snapPagerController->SuspendLayout();
        }
    }
}

GameObject* MainMenuController::GetBottomMenuButton(int index) const {
    return const_cast<MainMenuController*>(this)->Panels().Button(index);
}

// ---- Category bar ----

void MainMenuController::LoadCategoryUI() {
    Bar().Build(GlobalData::ListCategory, [this](UICategoryItem* tab) { OnCategoryItemClicked(tab); });
}

void MainMenuController::OnCategoryItemClicked(UICategoryItem* tab) {
    if (!tab || tab->itemIndex == GlobalGameState::selectedCategoryIndex) {
        return;
    }
    if (verticalListView) {
        verticalListView->DisableScrollHanlder();
        verticalListView->Clean();
    }
    Bar().Select(tab->itemIndex, GlobalGameState::selectedCategoryIndex);
    GlobalGameState::selectedCategoryIndex = tab->itemIndex;
    // The list is empty and at its top now, so the top panel is back too.
    if (topPanel) {
        RefreshTopPanelRest();
        topPanel->SetLocalPosition(topPanelStartPosition);
    }

    GlobalData::ListGameData.clear();
    // The category tapped before may still be loading; its records belong to no tab now.
    StopCategoryLoads();
    LoadGameDataForCategory(tab->category);
    bar.CenterInViewport(tab);
    SoundManager::PlayButtonClicked();
}

void MainMenuController::SelectCategoryAtIndex(int categoryIndex) {
    UICategoryItem* tab = Bar().TabAt(categoryIndex);
    if (!tab) {
        return;
    }
    bar.Select(categoryIndex, GlobalGameState::selectedCategoryIndex);
    CenterToCategoryAtIndex(categoryIndex);
}

void MainMenuController::CenterToCategoryAtIndex(int categoryIndex) {
    // Around half the layout's width, the middle of the full-width bar; the ends still follow the
    // viewport's own width.
    Bar().Center(bar.TabAt(categoryIndex), LAYOUT_WIDTH * 0.5f);
}

// ---- The picture list's delegate ----

void MainMenuController::OnScroll(float delta) {
    // The list serves every section; only the library has the top panel on screen.
    RectTransform* content = verticalListView ? GetRectTransform(verticalListView->gameObject()) : nullptr;
    if (content && GlobalGameState::selectedMenuIndex == SECTION_LIBRARY) {
        TopPanel().OnScroll(delta, content->anchoredPosition.y);
    }
}

void MainMenuController::OnItemSelected(int itemIndex, GameObject* cell) {
    // Once the coloring scene is on its way, the pick is fixed.
    if (playing || !cell) {
        return;
    }
    auto* source = cell->GetComponent<ItemDataSource>();
    std::shared_ptr<GameData> gameData = source ? source->gameData : nullptr;
    if (!gameData || gameData->itemKind == GameData::ITEM_KIND_MONTH) {
        return;
    }
    if (gameData->itemKind == GameData::ITEM_KIND_PACK) {
        // The pack screen's hook.
        if (openPack) {
            openPack(gameData);
        } else {
            Log::Info("pack " + std::to_string(gameData->itemID) +
                      " tapped; the pack screen is not in this build");
        }
    } else if (gameData->isFinished && PanelContinueController::instance) {
        RememberListPosition(itemIndex);
        GlobalGameState::pickedItem = gameData;
        PanelContinueController::instance->OnGameItemSelected(gameData, cell);
    } else {
        // Without a continue panel a finished picture opens with its saved work.
        RememberListPosition(itemIndex);
        GlobalGameState::pickedItem = gameData;
        GlobalGameState::requestReplay = false;
        PlayGame();
    }
    SoundManager::PlayMusicOpenImage();
}

void MainMenuController::RememberListPosition(int itemIndex) {
    GlobalGameState::selectedGameItemIndex = itemIndex;
    RectTransform* content = verticalListView ? GetRectTransform(verticalListView->gameObject()) : nullptr;
    GlobalGameState::selectedListOffsetY = content ? std::max(0.0f, content->anchoredPosition.y) : -1;
}

// ---- Starting the coloring scene ----

Routine MainMenuController::AsyncPlayGame() {
    playing = true;
    DialogManager::ShowProgressDialog();
    PanelBlockTouchController::AnimateFadeIn();
    const float fade =
        PanelBlockTouchController::instance ? PanelBlockTouchController::instance->fadeDuration : 0;
    co_await WaitSeconds(fade);

    if (verticalListView) {
        verticalListView->DisableScrollHanlder();
        verticalListView->Clean();
    }
    co_await WaitFrame();
    if (snapPagerController) {
        snapPagerController->Clean();
    }
    co_await WaitFrame();
    News().ReleaseImages();
    engine().sceneManager.LoadScene(1);
}

void MainMenuController::PlayGame() {
    if (playing) {
        return;
    }
    playing = true;
    StartRoutine(AsyncPlayGame());
}

// ---- My Arts ----

void MainMenuController::OnButtonLeftClicked() {
    if (GlobalGameState::selectedMyArtIndex != 0) {
        GlobalGameState::selectedMyArtIndex = 0;
        StartRoutine(AsyncBindMyArt(false));
    }
}

void MainMenuController::OnButtonRightClicked() {
    if (GlobalGameState::selectedMyArtIndex != 1) {
        GlobalGameState::selectedMyArtIndex = 1;
        StartRoutine(AsyncBindMyArt(true));
    }
}

Routine MainMenuController::AsyncBindMyArt(bool filterFinished) {
    return MyArts().AsyncBind(filterFinished,
                              [] { return GlobalGameState::selectedMenuIndex == SECTION_MY_ARTS; });
}

// ---- Achievements ----

void MainMenuController::OnButtonBackAchievementClicked() {
    StartRoutine(AsyncHideAchievementPanel());
}

bool MainMenuController::IsAchievementPanelOpen() const {
    return const_cast<MainMenuController*>(this)->Achievements().IsOpen();
}

void MainMenuController::OnAlertAchievementClicked() {
    autoHideAlert = false;
    Achievements().PutAlertAway();
    OnButtonAchievementClicked();
}

void MainMenuController::CheckAchievementAlerts() {
    if (!playing) {
        Achievements().CheckAlerts();
    }
}
