// The main menu's controller (scene 0), a façade over its collaborators: it keeps the scene's
// fields and the named operations, and orders the screen: the start-up chain (CatalogChain reads
// the catalog, this shows it), the category bar (CategoryBar) and its lists (CategoryListLoader),
// the five sections (SectionPanels, MyArtsSection, NewsSection), the achievements
// (AchievementPanel), and the way into the coloring scene and back: the section and list position
// the user left reopen, or everything reloads on a new day.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/AchievementBinding.h"
#include "catalog/AchievementItem.h"
#include "catalog/AchievementLevel.h"
#include "catalog/Category.h"
#include "catalog/GameData.h"
#include "catalog/NewsItem.h"
#include "catalog/PageItemDataList.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSlot.h"
#include "engine/scene/Component.h"
#include "menu/AchievementPanel.h"
#include "menu/CatalogChain.h"
#include "menu/CategoryBar.h"
#include "menu/CategoryListLoader.h"
#include "menu/MainMenuStartup.h"
#include "menu/MyArtsSection.h"
#include "menu/NewsSection.h"
#include "menu/SectionPanels.h"
#include "menu/ThumbnailRedraw.h"
#include "menu/TopPanelFollower.h"
#include "menu/VerticalListViewDelegate.h"

class GameObject;
class Image;
class RectTransform;
class SnapPagerController;
class Text;
class UICategoryItem;
class UrlOpener;
class VerticalListViewController;

class MainMenuController : public Component, public VerticalListViewDelegate {
public:
    static inline MainMenuController* instance = nullptr;

    static constexpr int DEFAULT_PADDING_TOP = 50;    // space above the first row of a list
    static constexpr int TOP_PANEL_HIDE_HEIGHT = 550; // how far the top panel slides away
    static constexpr int TOP_PANEL_MYART_HIDE_HEIGHT = 128;
    static constexpr int DEFAULT_IMAGE_SIZE = 2048;
    static constexpr int THUMB_SIZE = 450;
    static constexpr float LAYOUT_WIDTH = 1080; // the layout's reference width, units

    // Deployment settings (the app's deployment config).
    std::string adConfigUrl;
    std::string adDisplayConfig;
    std::string categoryUrl;
    std::string dailyArtUrl;
    std::string topPageUrl;
    std::string musicListUrl;
    std::string achievementUrl;  // the achievements' content endpoint (pictures, rewards)
    float periodReloadData = 60; // minutes a cached category list stays fresh
    bool deletePrefs = false;    // developer switch: wipe the settings store at creation

    // Scene parts, set by the scene builder. A bottom-menu button is a child of bottomMenu with a
    // BottomMenuItem, an Animator (flag "IsSelected") and a Button.
    GameObject* selectedBottomItem = nullptr;
    GameObject* bottomMenuIndicator = nullptr; // removed when the scene starts
    RectTransform* topPanel = nullptr;         // pager and category bar; a CanvasGroup
    RectTransform* pnlBottom = nullptr;
    RectTransform* pnlMyArtTitle = nullptr; // My Arts header with its two filter buttons; a CanvasGroup
    RectTransform* panelAchievementTitle = nullptr;
    RectTransform* listAchievementContent = nullptr; // has a VerticalLayoutGroup; the items are its children
    RectTransform* listGameDataScrollRect = nullptr; // the picture list's panel; a CanvasGroup
    RectTransform* pnlSettings = nullptr;            // a CanvasGroup
    RectTransform* pnlNews = nullptr;                // a CanvasGroup
    VerticalListViewController* verticalListView = nullptr;
    SnapPagerController* snapPagerController = nullptr;
    RectTransform* bottomMenu = nullptr;             // the five buttons, in section order
    RectTransform* topCategoryList = nullptr;        // the category bar's viewport
    RectTransform* topCategoryListContent = nullptr; // its scrolling content; the tabs, in category order
    RectTransform* scrollListNews = nullptr;         // the news cells (NewsItemDataSource) are its children
    RectTransform* panelAchievement = nullptr;
    RectTransform* panelAlertAchievement = nullptr;
    Text* lbAchievementUnlocked = nullptr;
    Image* imgAchievementUnlocked = nullptr;
    GameObject* emptyMyArt = nullptr; // shown over the list while the My Arts filter matches nothing
    // Shown over the library's list while its category could not be loaded (the failure is quiet:
    // no dialog); its button "btnRetryCategory" calls OnRetryCategoryClicked.
    GameObject* emptyCategory = nullptr;

    // Templates, set by the scene builder: each makes a new child of parent and returns it.
    // A category tab has a UICategoryItem, an Animator ("IsSelected") and a Button.
    std::function<GameObject*(GameObject& parent)> categoryItemTemplate;
    // One achievement row showing the binding's values.
    std::function<GameObject*(GameObject& parent, const AchievementItem& item,
                              const AchievementBinding& binding)>
        achievementItemTemplate;
    // One news cell (NewsItemDataSource) showing the entry's texts.
    std::function<GameObject*(GameObject& parent, const NewsItem& item)> newsItemTemplate;

    // Bundled news entries (no news list is downloaded).
    std::vector<NewsItem> newsItems;
    // Opens link pages (news buttons); none: they only log.
    UrlOpener* urlOpener = nullptr;
    // The pack screen; until it exists a pack entry only logs.
    std::function<void(const std::shared_ptr<GameData>& pack)> openPack;

    // State.
    float topPaddingSafeArea = 0;    // layout units
    float bottomPaddingSafeArea = 0; // layout units
    Vector3 topPanelStartPosition;
    // How far the top panel slides away: its pager's height, which the scene sets for the window.
    float topPanelHideHeight = TOP_PANEL_HIDE_HEIGHT;
    std::vector<std::shared_ptr<GameData>> listActiveMyArt;
    float alertShowDuration = 5; // s
    bool autoHideAlert = true;

    // Engine entry points: creation, scene start, destruction; Update routes the back key.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The scene laid the top panel out again (a new window size): the slide takes the new pager
    // height, a panel slid away stays within it, and the library's list starts below the panel.
    void LayoutTopPanel(float hideHeight);

    // Start-up chain and catalog loading.
    Routine AsyncStartGame() { return startup.AsyncStartGame(); }
    void LoadAdConfig() { startup.LoadAdConfig(); }
    Routine AsyncLoadAdConfig() { return startup.AsyncLoadAdConfig(); }
    Routine AsyncLoadGameData() { return startup.AsyncLoadGameData(); }
    void OnRetryLoadAd() { startup.OnRetryLoadAd(); }
    void OnRetryLoadGameData() { startup.OnRetryLoadGameData(); }
    // Drops the pages outside their active days and puts today's daily picture in front.
    void ProcessTopPages(PageItemDataList& pageItemDataList);
    // Drops the daily records after today and marks the finished ones.
    static void FilterDaily(std::vector<std::shared_ptr<GameData>>& records) {
        CatalogChain::FilterDaily(records);
    }
    void LoadGameDataForCategory(const std::shared_ptr<Category>& category);
    Routine AsyncLoadGameDataForCategory(std::shared_ptr<Category> category);
    Routine AsyncLoadDailyItem();
    // Deletes the large files of the works beyond the ten most recent.
    static void TrimOldWorks();

    // Coming back from the coloring scene.
    Routine AsyncReloadGame() { return startup.AsyncReloadGame(); }
    Routine AsyncStartAtItemIndex() { return startup.AsyncStartAtItemIndex(); }
    Routine AsyncActiveBottomMenuAtIndex(int itemIndex) {
        return startup.AsyncActiveBottomMenuAtIndex(itemIndex);
    }
    // Redraws the thumbnail of an interrupted picture (ThumbnailRedraw); the loading chain waits for it.
    Routine AsyncDrawWorkOnGameStart(int gameID, int gameVersion) {
        return thumbnailRedraw.AsyncDrawWorkOnGameStart(gameID, gameVersion);
    }

    // Sections.
    void OnLibraryMenuClicked(GameObject* button);
    void OnDailyMenuClicked(GameObject* button);
    void OnMyArtsMenuClicked(GameObject* button);
    void OnNewsMenuClicked(GameObject* button);
    void OnSettingsMenuClicked(GameObject* button);
    void OnMenuItemClicked(GameObject* button);
    void EnableDisableTopCategory(GameObject* button, bool enable);
    static void DisplayCanvasGroup(RectTransform* panel) { SectionPanels::Display(panel); }
    static void HideCanvasGroup(RectTransform* panel) { SectionPanels::Hide(panel); }
    // The bottom-menu button of a section (0..4), or nullptr.
    GameObject* GetBottomMenuButton(int index) const;
    static void ShowButtonSelected(GameObject* button, bool selected) {
        SectionPanels::ShowButtonSelected(button, selected);
    }

    // Category bar.
    void LoadCategoryUI();
    void OnCategoryItemClicked(UICategoryItem* tab);
    void SelectCategoryAtIndex(int categoryIndex);
    void CenterToCategoryAtIndex(int categoryIndex);

    // The picture list's delegate.
    void OnScroll(float delta) override;
    void OnItemSelected(int itemIndex, GameObject* cell) override;

    // Loads the selected category again after its list failed.
    void OnRetryCategoryClicked();

    // Starts the coloring scene with GlobalGameState::pickedItem.
    Routine AsyncPlayGame();
    void PlayGame(); // starts AsyncPlayGame once

    // My Arts.
    void OnButtonLeftClicked();
    void OnButtonRightClicked();
    void FilterMyArt(bool isFinished) { myArts.Filter(isFinished); }
    Routine AsyncBindMyArt(bool filterFinished);

    // Achievements.
    void FillAchievementPanel() { Achievements().Fill(); }
    void OnButtonAchievementClicked() { Achievements().Open(); }
    void OnButtonBackAchievementClicked();
    Routine AsyncShowAchievementPanel() { return Achievements().AsyncShow(); }
    Routine AsyncHideAchievementPanel() { return Achievements().AsyncHide(); }
    bool IsAchievementPanelOpen() const;
    void ShowAlertAchievementUnlocked(const AchievementItem& achievementItem,
                                      const AchievementLevel& achievementLevel) {
        Achievements().ShowAlert(achievementItem, achievementLevel);
    }
    Routine AsyncShowAlertAchievementUnlocked(AchievementItem achievementItem,
                                              AchievementLevel achievementLevel) {
        return Achievements().AsyncShowAlert(std::move(achievementItem), std::move(achievementLevel));
    }
    Routine AsyncHideAlertAchievementUnlocked() { return Achievements().AsyncHideAlert(); }
    void OnAlertAchievementClicked();
    Routine AsyncMovePanel(RectTransform* panel, Vector3 targetPosition, float duration) {
        return AchievementPanel::AsyncMovePanel(panel, targetPosition, duration);
    }
    // Shows the alert for an achievement level reached since the last alert (called once the library
    // is on screen).
    void CheckAchievementAlerts();

    // News.
    void LoadNewsCells() { News().LoadCells(newsItems); }
    Routine AsyncLoadNewsImage(GameObject* cell, NewsItem newsItem) {
        return NewsSection::AsyncLoadImage(cell, std::move(newsItem));
    }

private:
    Routine AsyncSafeArea();
    int LibraryTopPadding() const;
    // topPanelStartPosition for the panel's parent as it is now (the window may have changed size
    // since it was taken).
    void RefreshTopPanelRest();
    int MyArtTopPadding() const;
    // The tapped row's index and the list's scroll offset, for the way back from the picture.
    void RememberListPosition(int itemIndex);
    // Leaving the library: no category load in flight may fill the list of the section shown next.
    void StopCategoryLoads();
    // Shows the groups of one section (0..4), hides the others' and remembers the section.
    void ShowSection(int section);
    // The list of the selected category, filled at the top space of the library.
    std::function<void()> FillLibraryList();

    // The collaborators, given the scene's current parts before each use (the builder and the
    // tests set the fields at any time before).
    CatalogChain& Chain();
    CategoryBar& Bar();
    SectionPanels& Panels();
    MyArtsSection& MyArts();
    NewsSection& News();
    TopPanelFollower& TopPanel();
    AchievementPanel& Achievements();

    // The start-up and return routines order the operations above and reach the collaborators.
    friend class MainMenuStartup;
    MainMenuStartup startup{*this};
    CatalogChain chain;
    CategoryBar bar;
    CategoryListLoader categoryLoader;
    SectionPanels panels;
    MyArtsSection myArts{listActiveMyArt};
    NewsSection news{GetRoutines()};
    TopPanelFollower topPanelFollower;
    // The panel's anchored position at rest, which no change of the parent's size moves.
    Vector2 topPanelRestAnchor;
    bool topPanelRestKnown = false;
    AchievementPanel achievements{GetRoutines()};
    ThumbnailRedraw thumbnailRedraw;

    bool playing = false;        // AsyncPlayGame has started: the scene is on its way out
    bool categoryFailed = false; // the selected category's list could not be loaded
    void ShowCategoryFailed(bool failed);
    // One of each at a time: a retry starts the chain over, a tab's load replaces the one before
    // (whose records belong to no tab now), and a second tap on Daily waits for the first load.
    RoutineSlot chainLoad{GetRoutines()};
    RoutineSlot categoryLoad{GetRoutines()};
    RoutineSlot dailyLoad{GetRoutines()};
};
