// The main menu's sections, category bar, list taps, My Arts, achievements and news.
#include <algorithm>
#include <cmath>
#include <string>

#include "catalog/AchievementDataList.h"
#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/UrlOpener.h"
#include "engine/routine/BackgroundTask.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/GameObjectHandle.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/BottomMenuItem.h"
#include "menu/ItemDataSource.h"
#include "menu/MainMenuController.h"
#include "menu/NewsItemDataSource.h"
#include "menu/PageCardImage.h"
#include "menu/SnapPagerController.h"
#include "menu/ThumbnailDecoder.h"
#include "menu/UICategoryItem.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogManager.h"
#include "services/FrameCount.h"
#include "services/PanelBlockTouchController.h"
#include "services/PanelContinueController.h"
#include "services/SoundManager.h"

namespace {

constexpr const char* IS_SELECTED = "IsSelected";
constexpr int SECTION_LIBRARY = 0;
constexpr int SECTION_DAILY = 1;
constexpr int SECTION_MY_ARTS = 2;
constexpr int SECTION_NEWS = 3;
constexpr int SECTION_SETTINGS = 4;
constexpr float PANEL_SLIDE_SECONDS = 0.1f; // the achievement panel
constexpr float ALERT_SLIDE_SECONDS = 0.5f; // the achievement alert
constexpr float ALERT_MARGIN = 80;          // layout units the alert comes down below the top inset
constexpr float ACHIEVEMENT_OPEN_X = 10;    // the panel is open while its local x is below this
constexpr float MY_ART_BIND_DELAY = 0.15f;  // s, lets the filter button's press show first
constexpr float SCROLL_ARRIVED = 0.1f;      // layout units: closer than this counts as there
// Settings-store key "achievement_alerted_<ItemID>_<LevelID>": that level's unlock alert was shown.
constexpr const char* ACHIEVEMENT_ALERTED_KEY = "achievement_alerted_";
// The alert's cached image, "Achie_Finished_<ItemID>.png".
constexpr const char* ACHIEVEMENT_FINISHED_FILE = "Achie_Finished_";

std::string AlertedKey(const AchievementItem& item, const AchievementLevel& level) {
    return ACHIEVEMENT_ALERTED_KEY + std::to_string(item.ItemID) + "_" + std::to_string(level.LevelID);
}

std::string FinishedImagePath(const AchievementItem& item) {
    return File::Combine(Application::persistentDataPath,
                         ACHIEVEMENT_FINISHED_FILE + std::to_string(item.ItemID) + ".png");
}

WebRequestOptions PictureOptions() {
    WebRequestOptions options;
    options.maxBodyBytes = static_cast<int64_t>(File::MAX_PICTURE_BYTES);
    return options;
}

// Decodes (and, when cachePath is set, stores) an image on a worker thread; the caller awaits it.
std::shared_ptr<BackgroundTask<bool>> DecodeOffThread(const std::shared_ptr<ThumbnailJob>& job) {
    return BackgroundTask<bool>::Run([job] {
        ThumbnailDecoder::Run(*job);
        return job->ok;
    });
}

// Shows the image kept in file on the target, else downloads url, shows it and keeps the bytes in
// file when they are an image. Decoding runs off the frame; when neither works the target keeps
// what it showed.
Routine ShowCachedImage(ComponentHandle<Image> target, std::string file, std::string url) {
    if (File::Exists(file)) {
        auto job = std::make_shared<ThumbnailJob>();
        job->readPath = file; // a cached file that does not decode is deleted and fetched again
        co_await DecodeOffThread(job);
        if (job->ok) {
            if (target) {
                target->sprite = PageCardImage::MakeSprite(std::move(job->image));
            }
            co_return;
        }
    }
    if (url.empty()) {
        co_return;
    }
    auto request = co_await WebRequest::Get(url, PictureOptions());
    if (!request->IsSuccess()) {
        co_return;
    }
    auto job = std::make_shared<ThumbnailJob>();
    job->bytes = request->GetData();
    job->cachePath = file; // written only when the bytes are an image
    co_await DecodeOffThread(job);
    if (!job->ok) {
        Log::Error("image " + url + " not shown: " + job->error);
    } else if (target) {
        target->sprite = PageCardImage::MakeSprite(std::move(job->image));
    }
}

UICategoryItem* TabAt(RectTransform* content, int index) {
    if (!content || index < 0) {
        return nullptr;
    }
    const auto& tabs = content->gameObject()->children();
    if (index >= static_cast<int>(tabs.size())) {
        return nullptr;
    }
    return tabs[index]->GetComponent<UICategoryItem>();
}

void SetTabSelected(UICategoryItem* tab, bool selected) {
    if (tab) {
        if (auto* animator = tab->GetComponent<Animator>()) {
            animator->SetBool(IS_SELECTED, selected);
        }
    }
}

// Puts the tab's middle at centerX from the viewport's left edge, keeping the content's ends inside
// the viewport. Measured from left edges, so the pivots of the bar's parts do not matter; a bar
// shorter than its viewport stays at its start.
void CenterBar(RectTransform* viewport, RectTransform* content, UICategoryItem* tab, float centerX) {
    RectTransform* tabRect = tab ? GetRectTransform(tab->gameObject()) : nullptr;
    if (!viewport || !content || !tabRect) {
        return;
    }
    // Tabs made this frame have no place yet.
    LayoutRebuilder::Rebuild(*viewport->gameObject());
    const Rect c = content->rect();
    const Rect t = tabRect->rect();
    const float tabMiddle = tabRect->localPosition().x + t.x + t.width * 0.5f - c.x;
    float x = centerX - tabMiddle;
    x = std::max(x, viewport->rect().width - c.width);
    x = std::min(x, 0.0f);
    Vector3 p = content->localPosition();
    content->SetLocalPosition({viewport->rect().x + x - c.x, p.y, p.z});
}

void StopIfRunning(Component& owner, RoutineRunner::Id& id) {
    if (id) {
        owner.StopRoutine(id);
        id = 0;
    }
}

// Clears a flag when the routine that set it ends or is stopped.
struct FlagGuard {
    bool& flag;
    ~FlagGuard() { flag = false; }
};

} // namespace

// ---- Sections ----

void MainMenuController::ShowSection(int section) {
    auto show = [](RectTransform* group, bool shown) {
        shown ? DisplayCanvasGroup(group) : HideCanvasGroup(group);
    };
    const bool list = section == SECTION_LIBRARY || section == SECTION_DAILY || section == SECTION_MY_ARTS;
    show(listGameDataScrollRect, list);
    show(pnlMyArtTitle, section == SECTION_MY_ARTS);
    show(pnlNews, section == SECTION_NEWS);
    show(pnlSettings, section == SECTION_SETTINGS);
    GlobalGameState::selectedMenuIndex = section;
    if (emptyMyArt) {
        emptyMyArt->SetActive(section == SECTION_MY_ARTS && listActiveMyArt.empty());
    }
}

void MainMenuController::StopCategoryLoads() {
    ++categoryLoadGeneration; // loads started elsewhere end without filling
    StopIfRunning(*this, categoryLoad);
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
        topPanel->SetLocalPosition(topPanelStartPosition);
    }
    const int index = GlobalGameState::selectedCategoryIndex;
    if (GlobalData::ListGameData.empty()) {
        // Another section's records must not stay on screen while this one loads.
        if (verticalListView) {
            verticalListView->Clean();
        }
        if (!GetRoutines().IsRunning(categoryLoad) &&
            index < static_cast<int>(GlobalData::ListCategory.size()) && GlobalData::ListCategory[index]) {
            categoryLoad = StartRoutine(AsyncLoadGameDataForCategory(GlobalData::ListCategory[index]));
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
        if (!GetRoutines().IsRunning(dailyLoad)) {
            dailyLoad = StartRoutine(AsyncLoadDailyItem());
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
    if (verticalListView) {
        // Below the My Arts header, as the filter buttons fill it: the header would hide the first row.
        verticalListView->PrepareListGameData(
            listActiveMyArt,
            static_cast<int>(topPaddingSafeArea + TOP_PANEL_MYART_HIDE_HEIGHT + DEFAULT_PADDING_TOP));
    }
    ShowSection(SECTION_MY_ARTS);
}

void MainMenuController::OnNewsMenuClicked(GameObject* button) {
    EnableDisableTopCategory(button, false);
    OnMenuItemClicked(button);
    StopCategoryLoads();
    // The bundled cells, unless the scene start made them already.
    if (scrollListNews && !newsItems.empty() && !scrollListNews->gameObject()->Find("News0")) {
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
    if (IsAchievementPanelOpen() || achievementMoving) {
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

void MainMenuController::DisplayCanvasGroup(RectTransform* panel) {
    if (auto* group = panel ? panel->GetComponent<CanvasGroup>() : nullptr) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void MainMenuController::HideCanvasGroup(RectTransform* panel) {
    if (auto* group = panel ? panel->GetComponent<CanvasGroup>() : nullptr) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

GameObject* MainMenuController::GetBottomMenuButton(int index) const {
    if (!bottomMenu || index < 0) {
        return nullptr;
    }
    const auto& buttons = bottomMenu->gameObject()->children();
    return index < static_cast<int>(buttons.size()) ? buttons[index].get() : nullptr;
}

void MainMenuController::ShowButtonSelected(GameObject* button, bool selected) {
    if (!button) {
        return;
    }
    if (auto* animator = button->GetComponent<Animator>()) {
        animator->SetBool(IS_SELECTED, selected);
    }
    if (auto* item = button->GetComponent<BottomMenuItem>()) {
        item->SetSelectedStatus(selected);
    }
}

// ---- Category bar ----

void MainMenuController::LoadCategoryUI() {
    if (!topCategoryListContent || !categoryItemTemplate) {
        return;
    }
    for (size_t i = 0; i < GlobalData::ListCategory.size(); ++i) {
        const auto& category = GlobalData::ListCategory[i];
        GameObject* object = categoryItemTemplate(*topCategoryListContent->gameObject());
        UICategoryItem* tab = object ? object->GetComponent<UICategoryItem>() : nullptr;
        if (!tab) {
            continue;
        }
        object->name = "Category" + std::to_string(i);
        tab->category = category;
        tab->itemIndex = static_cast<int>(i);
        if (tab->lbTitle && category) {
            tab->lbTitle->text = category->title;
        }
        if (auto* button = object->GetComponent<Button>()) {
            button->onClick.AddListener([this, tab] { OnCategoryItemClicked(tab); });
        }
    }
}

void MainMenuController::OnCategoryItemClicked(UICategoryItem* tab) {
    if (!tab || tab->itemIndex == GlobalGameState::selectedCategoryIndex) {
        return;
    }
    if (verticalListView) {
        verticalListView->DisableScrollHanlder();
        verticalListView->Clean();
    }
    SetTabSelected(TabAt(topCategoryListContent, GlobalGameState::selectedCategoryIndex), false);
    SetTabSelected(tab, true);
    GlobalGameState::selectedCategoryIndex = tab->itemIndex;
    // The list is empty and at its top now, so the top panel is back too.
    if (topPanel) {
        topPanel->SetLocalPosition(topPanelStartPosition);
    }

    GlobalData::ListGameData.clear();
    // The category tapped before may still be loading; its records belong to no tab now.
    StopCategoryLoads();
    if (tab->category) {
        categoryLoad = StartRoutine(AsyncLoadGameDataForCategory(tab->category));
    }
    CenterBar(topCategoryList, topCategoryListContent, tab,
              topCategoryList ? topCategoryList->rect().width * 0.5f : 0);
    SoundManager::PlayButtonClicked();
}

void MainMenuController::SelectCategoryAtIndex(int categoryIndex) {
    UICategoryItem* tab = TabAt(topCategoryListContent, categoryIndex);
    if (!tab) {
        return;
    }
    if (categoryIndex != GlobalGameState::selectedCategoryIndex) {
        SetTabSelected(TabAt(topCategoryListContent, GlobalGameState::selectedCategoryIndex), false);
    }
    SetTabSelected(tab, true);
    CenterToCategoryAtIndex(categoryIndex);
}

void MainMenuController::CenterToCategoryAtIndex(int categoryIndex) {
    // Around half the layout's width, the middle of the full-width bar; the ends still follow the
    // viewport's own width.
    CenterBar(topCategoryList, topCategoryListContent, TabAt(topCategoryListContent, categoryIndex),
              LAYOUT_WIDTH * 0.5f);
}

// ---- The picture list's delegate ----

void MainMenuController::OnScroll(float delta) {
    // The list serves every section; only the library has the top panel on screen.
    if (!topPanel || GlobalGameState::selectedMenuIndex != SECTION_LIBRARY) {
        return;
    }
    RectTransform* content = verticalListView ? GetRectTransform(verticalListView->gameObject()) : nullptr;
    if (!content) {
        return;
    }
    // The list's scroll offset: 0 at its top, growing toward its end.
    const float listY = content->anchoredPosition.y;
    Vector3 p = topPanel->localPosition();
    if (delta > 0) {
        if (listY < 0) {
            return;
        }
        // Never higher than the list has moved: a list springing back from a pull past its top
        // would otherwise leave the panel raised over a list at its top.
        float y = std::min({p.y + delta * 0.5f, topPanelStartPosition.y + TOP_PANEL_HIDE_HEIGHT,
                            topPanelStartPosition.y + listY});
        if (std::abs(y - p.y) > SCROLL_ARRIVED) {
            topPanel->SetLocalPosition({p.x, y, p.z});
        } else if (snapPagerController) {
            snapPagerController->SuspendLayout();
        }
    } else {
        if (listY > TOP_PANEL_HIDE_HEIGHT) {
            return;
        }
        // Measured from the resting place, so the panel returns to exactly where it started.
        float y = topPanelStartPosition.y + std::max(listY, 0.0f);
        if (std::abs(y - p.y) > SCROLL_ARRIVED) {
            topPanel->SetLocalPosition({p.x, y, p.z});
        } else if (snapPagerController) {
            snapPagerController->ResumeLayout();
        }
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
        if (openPack) {
            openPack(gameData);
        } else {
            Log::Info("pack " + std::to_string(gameData->itemID) +
                      " tapped; the pack screen is not in this build");
        }
    } else if (gameData->isFinished && PanelContinueController::instance) {
        GlobalGameState::selectedGameItemIndex = itemIndex;
        GlobalGameState::pickedItem = gameData;
        PanelContinueController::instance->OnGameItemSelected(gameData, cell);
    } else {
        // Without a continue panel a finished picture opens with its saved work.
        GlobalGameState::selectedGameItemIndex = itemIndex;
        GlobalGameState::pickedItem = gameData;
        GlobalGameState::requestReplay = false;
        PlayGame();
    }
    SoundManager::PlayMusicOpenImage();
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

    if (scrollListNews) {
        for (const auto& child : scrollListNews->gameObject()->children()) {
            auto* source = child->GetComponent<NewsItemDataSource>();
            if (source && source->isLoadTexture && source->imgThumb && source->imgThumb->sprite &&
                source->imgThumb->sprite->texture()) {
                source->imgThumb->sprite = nullptr;
                source->isLoadTexture = false;
            }
        }
    }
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

void MainMenuController::FilterMyArt(bool isFinished) {
    listActiveMyArt.clear();
    if (!GlobalData::myArtDataList) {
        return;
    }
    for (const auto& record : GlobalData::myArtDataList->dataList) {
        if (record && record->itemKind != GameData::ITEM_KIND_MONTH && record->isFinished == isFinished) {
            listActiveMyArt.push_back(record);
        }
    }
}

Routine MainMenuController::AsyncBindMyArt(bool filterFinished) {
    co_await WaitSeconds(MY_ART_BIND_DELAY);
    FilterMyArt(filterFinished);
    // The user may have left My Arts during the wait; the list is another section's now.
    if (GlobalGameState::selectedMenuIndex != SECTION_MY_ARTS) {
        co_return;
    }
    if (verticalListView) {
        verticalListView->DisableScrollHanlder();
        verticalListView->Clean();
        verticalListView->PrepareListGameData(
            listActiveMyArt,
            static_cast<int>(topPaddingSafeArea + TOP_PANEL_MYART_HIDE_HEIGHT + DEFAULT_PADDING_TOP));
        verticalListView->EnableScrollHanlder();
    }
    if (emptyMyArt) {
        emptyMyArt->SetActive(listActiveMyArt.empty());
    }
}

// ---- Achievements ----

void MainMenuController::FillAchievementPanel() {
    if (!listAchievementContent || !achievementItemTemplate) {
        return;
    }
    GameObject& content = *listAchievementContent->gameObject();
    for (const auto& row : content.children()) {
        row->SetActive(false); // out of this frame's layout and lookups; destroyed at its end
        GameObject::Destroy(row.get());
    }
    const auto& list = GlobalData::achievementDataList;
    if (!list || !list->achievements) {
        return;
    }
    int index = 0;
    for (const auto& item : *list->achievements) {
        if (!item) {
            continue;
        }
        const AchievementBinding binding = AchievementBinding::Compute(*item);
        GameObject* row = achievementItemTemplate(content, *item, binding);
        if (!row) {
            continue;
        }
        row->name = "Achievement" + std::to_string(index++);
        // The row's picture, when the template gave it one.
        GameObject* thumb = row->Find("imgThumb");
        if (Image* image = thumb ? thumb->GetComponent<Image>() : nullptr;
            image && !binding.imageFile.empty()) {
            StartRoutine(ShowCachedImage(
                image, File::Combine(Application::persistentDataPath, binding.imageFile), binding.thumbUrl));
        }
    }
}

void MainMenuController::OnButtonAchievementClicked() {
    if (!panelAchievement) {
        return;
    }
    FillAchievementPanel();
    if (!panelAchievement->gameObject()->activeSelf()) {
        panelAchievement->gameObject()->SetActive(true);
    }
    StartRoutine(AsyncShowAchievementPanel());
}

void MainMenuController::OnButtonBackAchievementClicked() {
    StartRoutine(AsyncHideAchievementPanel());
}

Routine MainMenuController::AsyncShowAchievementPanel() {
    // One slide at a time: two would each move the panel by a whole width.
    co_await WaitUntil{[this] { return !achievementMoving; }};
    if (!panelAchievement || IsAchievementPanelOpen()) {
        co_return;
    }
    achievementMoving = true;
    FlagGuard guard{achievementMoving};
    panelAchievement->gameObject()->SetActive(true);
    co_await WaitFrame();
    RectTransform* own = GetComponent<RectTransform>();
    const Rect area = own ? own->rect() : panelAchievement->rect();
    panelAchievement->SetSizeWithCurrentAnchors(0, area.width);
    panelAchievement->SetSizeWithCurrentAnchors(1, area.height);
    co_await WaitFrame();
    Vector3 p = panelAchievement->localPosition();
    co_await AsyncMovePanel(panelAchievement, {p.x - area.width - 10, p.y, p.z}, PANEL_SLIDE_SECONDS);
}

Routine MainMenuController::AsyncHideAchievementPanel() {
    co_await WaitUntil{[this] { return !achievementMoving; }};
    if (!panelAchievement || !IsAchievementPanelOpen()) {
        co_return;
    }
    achievementMoving = true;
    FlagGuard guard{achievementMoving};
    co_await WaitFrame();
    RectTransform* own = GetComponent<RectTransform>();
    const float width = own ? own->rect().width : panelAchievement->rect().width;
    Vector3 p = panelAchievement->localPosition();
    co_await AsyncMovePanel(panelAchievement, {p.x + width + 10, p.y, p.z}, PANEL_SLIDE_SECONDS);
    panelAchievement->gameObject()->SetActive(false);
}

bool MainMenuController::IsAchievementPanelOpen() const {
    return panelAchievement && panelAchievement->gameObject()->activeSelf() &&
           panelAchievement->localPosition().x < ACHIEVEMENT_OPEN_X;
}

void MainMenuController::ShowAlertAchievementUnlocked(const AchievementItem& achievementItem,
                                                      const AchievementLevel& achievementLevel) {
    // A second alert would start from the first one's lowered place and end below it.
    if (alertShown || alertOut || GetRoutines().IsRunning(alertRoutine)) {
        Log::Info("achievement alert for " + achievementItem.Title + " skipped: another one is showing");
        return;
    }
    alertRoutine = StartRoutine(AsyncShowAlertAchievementUnlocked(achievementItem, achievementLevel));
}

Routine MainMenuController::AsyncShowAlertAchievementUnlocked(AchievementItem achievementItem,
                                                              AchievementLevel achievementLevel) {
    if (!panelAlertAchievement || alertShown) {
        co_return;
    }
    if (!panelAlertAchievement->gameObject()->activeSelf()) {
        panelAlertAchievement->gameObject()->SetActive(true);
    }
    alertHiddenPosition = panelAlertAchievement->localPosition();
    alertOut = true;
    co_await ShowCachedImage(imgAchievementUnlocked, FinishedImagePath(achievementItem),
                             achievementItem.FinishedThumbUrl);

    if (lbAchievementUnlocked) {
        lbAchievementUnlocked->text = achievementLevel.Title;
    }
    alertShown = true;
    const float drop = topPaddingSafeArea + panelAlertAchievement->rect().height + ALERT_MARGIN;
    Vector3 down = alertHiddenPosition;
    down.y -= drop;
    co_await AsyncMovePanel(panelAlertAchievement, down, ALERT_SLIDE_SECONDS);
    co_await WaitSeconds(alertShowDuration);
    if (autoHideAlert) {
        co_await AsyncHideAlertAchievementUnlocked();
    }
}

Routine MainMenuController::AsyncHideAlertAchievementUnlocked() {
    // Whenever it has left its resting place: a tap during the slide up stops that slide, and this
    // one must finish it, or the banner would hang halfway over the screen.
    if (!panelAlertAchievement || !alertOut) {
        co_return;
    }
    alertShown = false;
    // Back to its resting place even when it was tapped halfway down.
    co_await AsyncMovePanel(panelAlertAchievement, alertHiddenPosition, ALERT_SLIDE_SECONDS);
    panelAlertAchievement->gameObject()->SetActive(false);
    alertOut = false;
}

void MainMenuController::OnAlertAchievementClicked() {
    autoHideAlert = false;
    // The slide down may still run; it must not fight the slide up.
    StopIfRunning(*this, alertRoutine);
    alertRoutine = StartRoutine(AsyncHideAlertAchievementUnlocked());
    OnButtonAchievementClicked();
}

Routine MainMenuController::AsyncMovePanel(RectTransform* panel, Vector3 targetPosition, float duration) {
    if (!panel) {
        co_return;
    }
    const Vector3 start = panel->localPosition();
    // Whole frames from the frame time at the start, so the last frame lands on the target.
    const int frames = FrameCount(duration, Time::deltaTime);
    for (int i = 1; i < frames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        panel->SetLocalPosition(start + (targetPosition - start) * f);
        co_await WaitFrame();
    }
    panel->SetLocalPosition(targetPosition);
    co_await WaitFrame();
}

void MainMenuController::CheckAchievementAlerts() {
    if (playing || alertShown || alertOut || GetRoutines().IsRunning(alertRoutine) ||
        !panelAlertAchievement) {
        return;
    }
    const auto& list = GlobalData::achievementDataList;
    if (!list || !list->achievements) {
        return;
    }
    for (const auto& item : *list->achievements) {
        if (!item) {
            continue;
        }
        for (const AchievementLevel& level : item->AchievementLevels) {
            if (level.Finished && !PlayerPrefs::HasKey(AlertedKey(*item, level))) {
                PlayerPrefs::SetInt(AlertedKey(*item, level), 1);
                ShowAlertAchievementUnlocked(*item, level);
                return;
            }
        }
    }
}

// ---- News ----

void MainMenuController::LoadNewsCells() {
    if (!scrollListNews || !newsItemTemplate) {
        return;
    }
    GameObject& parent = *scrollListNews->gameObject();
    for (const auto& child : parent.children()) {
        if (child->GetComponent<NewsItemDataSource>()) {
            child->SetActive(false);
            GameObject::Destroy(child.get());
        }
    }
    for (size_t i = 0; i < newsItems.size(); ++i) {
        const NewsItem& item = newsItems[i];
        GameObject* cell = newsItemTemplate(parent, item);
        if (!cell) {
            continue;
        }
        cell->name = "News" + std::to_string(i);
        auto* source = cell->GetComponent<NewsItemDataSource>();
        if (source) {
            source->itemIndex = static_cast<int>(i);
            if (source->btnOpen) {
                source->btnOpen->onClick.AddListener([this, url = item.url] {
                    SoundManager::PlayButtonClicked();
                    if (url.empty()) {
                        return;
                    }
                    if (!urlOpener || !urlOpener->OpenUrl(url)) {
                        Log::Info("news link not opened: " + url);
                    }
                });
            }
        }
        if (!item.thumbUrl.empty()) {
            StartRoutine(AsyncLoadNewsImage(cell, item));
        }
    }
}

Routine MainMenuController::AsyncLoadNewsImage(GameObject* cell, NewsItem newsItem) {
    GameObjectHandle handle(cell);
    co_await WaitFrame();
    if (!handle || newsItem.thumbUrl.empty()) {
        co_return;
    }
    auto request = co_await WebRequest::Get(newsItem.thumbUrl, PictureOptions());
    if (!request->IsSuccess() || !handle) {
        co_return; // the placeholder stays
    }
    auto job = std::make_shared<ThumbnailJob>();
    job->bytes = request->GetData();
    co_await DecodeOffThread(job);
    GameObject* live = handle.Get();
    auto* source = live ? live->GetComponent<NewsItemDataSource>() : nullptr;
    if (!job->ok || !source || !source->imgThumb) {
        co_return;
    }
    source->imgThumb->sprite = PageCardImage::MakeSprite(std::move(job->image));
    source->isLoadTexture = true;
}
