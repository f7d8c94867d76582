#include "menu/MainMenuStartup.h"

#include <algorithm>
#include <chrono>

#include "catalog/AchievementDataList.h"
#include "catalog/AchievementTable.h"
#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "catalog/LocalSaveNotice.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "menu/MainMenuController.h"
#include "menu/SnapPagerController.h"
#include "menu/UICategoryItem.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogManager.h"
#include "services/PanelBlockTouchController.h"
#include "services/SettingsController.h"
#include "view/GlobalConstant.h"

namespace {

// Taken during static initialisation, so close enough to the start of the process to tell how
// long the user waited for the library.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
bool readyLogged = false;

constexpr float ERROR_DIALOG_DELAY = 0.3f; // s between closing the progress dialog and the error
constexpr int SECTION_LIBRARY = SectionPanels::SECTION_LIBRARY;
constexpr int SECTION_DAILY = SectionPanels::SECTION_DAILY;
constexpr int SECTION_MY_ARTS = SectionPanels::SECTION_MY_ARTS;
constexpr int SECTION_NEWS = SectionPanels::SECTION_NEWS;
constexpr int SECTION_SETTINGS = SectionPanels::SECTION_SETTINGS;

float FadeDuration() {
    return PanelBlockTouchController::instance ? PanelBlockTouchController::instance->fadeDuration : 0.3f;
}

// Opens the list at the shown record `index`; the list itself opens at its top when the index is
// not one of the records it shows (-1, or one hidden by the hide-colored setting). When that record
// is the picture the user tapped in the list, the list stands exactly where it stood then: the row
// alone at the top would cut off what was above it (a month's header).
void FillListAt(VerticalListViewController* list, const std::vector<std::shared_ptr<GameData>>& records,
                int topPadding, int index) {
    if (!list) {
        return;
    }
    list->DisableScrollHanlder();
    list->PrepareListGameData(records, topPadding, index);
    const auto& shown = list->listVisibleGameData;
    const float offset = GlobalGameState::selectedListOffsetY;
    if (offset < 0 || index < 0 || index >= static_cast<int>(shown.size()) || !GlobalGameState::pickedItem ||
        !shown[index] || shown[index]->itemID != GlobalGameState::pickedItem->itemID) {
        return;
    }
    if (RectTransform* content = GetRectTransform(list->gameObject())) {
        const float end = static_cast<float>(std::max(0, list->totalItemHeight - list->viewPortHeight));
        // The list moves its window of cells to a position set from outside in its late update.
        content->anchoredPosition.y = std::clamp(offset, 0.0f, end);
    }
}

const std::vector<std::shared_ptr<GameData>>& RecordsOf(const std::shared_ptr<GameDataList>& list) {
    static const std::vector<std::shared_ptr<GameData>> none;
    return list ? list->dataList : none;
}

void ShowError(const char* message, void (MainMenuController::*retry)()) {
    DialogManager::ShowErrorDialog(message, GlobalConstant::BUTTON_RETRY, [retry] {
        if (MainMenuController::instance) {
            (MainMenuController::instance->*retry)();
        }
    });
}

// The screen comes back as it was left: a selection shows at once instead of easing in after the
// curtain has lifted, which kept the screen moving for a while after the fade.
void SettleSelection(GameObject* object) {
    if (auto* animator = object ? object->GetComponent<Animator>() : nullptr) {
        animator->Step(0); // enters the selected state (a tween starts from 0 on its first step)
        animator->Step(1); // and ends it: the selection eases in well under a second
    }
}

} // namespace

Routine MainMenuStartup::AsyncStartGame() {
    DialogManager::ShowProgressDialog();
    co_await WaitFrame{};
    LoadAdConfig();
}

void MainMenuStartup::LoadAdConfig() {
    // One chain at a time: a retry tapped while the chain still runs starts it over.
    menu.chainLoad.Start(AsyncLoadAdConfig());
}

Routine MainMenuStartup::AsyncLoadAdConfig() {
    co_await WaitFrame{};
    const bool placements = co_await menu.Chain().AsyncFetchAdPlacements();
    if (!placements) {
        DialogManager::CloseProgressDialog();
        co_await WaitSeconds{ERROR_DIALOG_DELAY};
        ShowError(GlobalConstant::ERROR_LOAD_AD_CONFIG, &MainMenuController::OnRetryLoadAd);
    }
    const bool display = co_await menu.Chain().AsyncFetchAdDisplay();
    if (!display) {
        DialogManager::CloseProgressDialog();
        co_await WaitSeconds{ERROR_DIALOG_DELAY};
        ShowError(GlobalConstant::ERROR_LOAD_AD_CONFIG, &MainMenuController::OnRetryLoadAd);
        co_return;
    }
    co_await AsyncLoadGameData();
}

Routine MainMenuStartup::AsyncLoadGameData() {
    const int drawId = PlayerPrefs::GetInt(GlobalConstant::REQUEST_DRAW_THUMB, -1);
    const int drawVersion = PlayerPrefs::GetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, -1);
    if (drawId > 0) {
        co_await menu.AsyncDrawWorkOnGameStart(drawId, drawVersion);
    }
    co_await WaitFrame{};

    Result<CatalogSnapshot> catalog = co_await menu.Chain().AsyncFetchCatalog();
    if (!catalog.ok()) {
        co_await AsyncFailLoadGameData();
        co_return;
    }
    CatalogChain::Commit(std::move(catalog).value());
    // The achievements: the saved ones, else the built-in table, once the category count is known.
    if (!GlobalData::achievementDataList || !GlobalData::achievementDataList->achievements) {
        AchievementTable::LoadAtStartUp(menu.achievementUrl,
                                        static_cast<int>(GlobalData::ListCategory.size()));
    }

    // A retry after an earlier success (the ad dialog stays up while the catalog loads) builds
    // the screen again: nothing of the first build may stay behind.
    menu.Bar().RemoveTabs();
    if (menu.verticalListView) {
        menu.verticalListView->DisableScrollHanlder();
        menu.verticalListView->Clean();
    }
    GlobalData::ListGameData.clear();

    menu.LoadCategoryUI();
    if (menu.snapPagerController) {
        menu.snapPagerController->PreparePages(GlobalData::pageItemDataList->pages);
    }
    if (!GlobalData::ListCategory.empty()) {
        GlobalGameState::selectedCategoryIndex = 0;
        menu.SelectCategoryAtIndex(0);
        menu.LoadGameDataForCategory(GlobalData::ListCategory.front());
    }
    PanelBlockTouchController::AnimateFadeOut();
    DialogManager::CloseProgressDialog();
    if (SettingsController::instance) {
        SettingsController::instance->StartBackgroundMusic();
    }
    menu.TrimOldWorks();
    menu.CheckAchievementAlerts();
    // A start-up save that failed (a full, read-only or missing folder) is said once; the run goes on
    // from memory.
    if (std::string notice = LocalSaveNotice::TakePending(); !notice.empty()) {
        DialogManager::ShowToast(notice, 3);
    }
    if (!readyLogged) {
        readyLogged = true;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - processStart);
        Log::Info("main menu ready in " + std::to_string(elapsed.count()) + " ms");
    }
}

Routine MainMenuStartup::AsyncFailLoadGameData() {
    DialogManager::CloseProgressDialog();
    co_await WaitSeconds{ERROR_DIALOG_DELAY};
    ShowError(GlobalConstant::ERROR_LOAD_GAME_DATA, &MainMenuController::OnRetryLoadGameData);
}

void MainMenuStartup::OnRetryLoadAd() {
    DialogManager::ShowProgressDialog();
    LoadAdConfig();
}

void MainMenuStartup::OnRetryLoadGameData() {
    DialogManager::ShowProgressDialog();
    menu.chainLoad.Start(AsyncLoadGameData());
}

// ---- Back from the coloring scene ----

Routine MainMenuStartup::AsyncReloadGame() {
    co_await WaitFrame{};
    DialogManager::ShowProgressDialog();
    PanelBlockTouchController::AnimateFadeIn();
    co_await WaitSeconds{FadeDuration()};
    if (menu.snapPagerController) {
        menu.snapPagerController->Clean();
    }
    if (menu.verticalListView) {
        menu.verticalListView->DisableScrollHanlder();
        menu.verticalListView->Clean();
    }
    menu.Bar().RemoveTabs();
    CatalogChain::ClearCatalog();
    GlobalGameState::selectedCategoryIndex = 0;
    GlobalGameState::selectedGameItemIndex = -1;
    GlobalGameState::selectedMenuIndex = 0;
    GlobalGameState::selectedMyArtIndex = 0;
    LoadAdConfig();
}

Routine MainMenuStartup::AsyncStartAtItemIndex() {
    PlayerPrefs::DeleteKey(GlobalConstant::REQUEST_DRAW_THUMB);
    PlayerPrefs::DeleteKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION);
    // One frame, for the safe area's layout; then the whole screen in one frame under the opaque
    // curtain: each frame more would be one the screen stands still (each step takes well under a
    // millisecond; the thumbnails arrive from their workers as the curtain fades).
    co_await WaitFrame{};
    menu.LoadCategoryUI();
    if (menu.snapPagerController && GlobalData::pageItemDataList) {
        menu.snapPagerController->PreparePages(GlobalData::pageItemDataList->pages);
    }
    if (GlobalGameState::selectedCategoryIndex >= 0) {
        menu.SelectCategoryAtIndex(GlobalGameState::selectedCategoryIndex);
        if (UICategoryItem* tab = menu.Bar().TabAt(GlobalGameState::selectedCategoryIndex)) {
            SettleSelection(tab->gameObject());
        }
    }

    GameObject* button = menu.GetBottomMenuButton(GlobalGameState::selectedMenuIndex);
    if (button) {
        menu.ShowButtonSelected(button, true);
        SettleSelection(button);
    }
    const int index = GlobalGameState::selectedGameItemIndex;
    switch (GlobalGameState::selectedMenuIndex) {
    case SECTION_LIBRARY:
        if (menu.verticalListView) {
            menu.verticalListView->enableHideColored = true;
        }
        if (GlobalData::ListGameData.empty() && GlobalGameState::selectedCategoryIndex >= 0 &&
            GlobalGameState::selectedCategoryIndex < static_cast<int>(GlobalData::ListCategory.size())) {
            // The picture was opened (from the pager) before its category had loaded: load it now,
            // or the library would come back empty with its tab already selected.
            menu.LoadGameDataForCategory(GlobalData::ListCategory[GlobalGameState::selectedCategoryIndex]);
            break;
        }
        FillListAt(menu.verticalListView, GlobalData::ListGameData, menu.LibraryTopPadding(), index);
        // The list reopens where it was: the top panel stands where scrolling there leaves it.
        if (RectTransform* content =
                menu.verticalListView ? GetRectTransform(menu.verticalListView->gameObject()) : nullptr) {
            menu.TopPanel().StandFor(content->anchoredPosition.y);
        }
        break;
    case SECTION_DAILY:
        menu.EnableDisableTopCategory(button, false);
        if (menu.verticalListView) {
            menu.verticalListView->enableHideColored = false;
        }
        FillListAt(menu.verticalListView, RecordsOf(GlobalData::dailyDataList),
                   MainMenuController::DEFAULT_PADDING_TOP, index);
        menu.ShowSection(SECTION_DAILY);
        break;
    case SECTION_MY_ARTS:
        menu.EnableDisableTopCategory(button, false);
        if (menu.verticalListView) {
            menu.verticalListView->enableHideColored = false;
        }
        menu.ShowSection(SECTION_MY_ARTS);
        GlobalGameState::selectedMyArtIndex = 1;
        co_await menu.AsyncBindMyArt(true);
        break;
    case SECTION_NEWS:
        menu.OnNewsMenuClicked(button);
        break;
    case SECTION_SETTINGS:
        menu.OnSettingsMenuClicked(button);
        break;
    default:
        break;
    }
    // The list stands in its place under the fading curtain, which takes a scroll at once.
    PanelBlockTouchController::AnimateFadeOut();
    DialogManager::CloseProgressDialog();
    if (button) {
        menu.selectedBottomItem = button;
    }
    menu.CheckAchievementAlerts();
    co_await WaitSeconds{FadeDuration()};
}

Routine MainMenuStartup::AsyncActiveBottomMenuAtIndex(int itemIndex) {
    co_await WaitFrame{};
    if (GameObject* button = menu.GetBottomMenuButton(itemIndex)) {
        menu.ShowButtonSelected(button, true);
        menu.selectedBottomItem = button;
    }
}
