// The fixture and helpers the MainMenuSections suites share.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "catalog/AchievementDataList.h"
#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "catalog/PageItem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/AchievementPanel.h"
#include "menu/BottomMenuItem.h"
#include "menu/ItemDataSource.h"
#include "menu/MainMenuController.h"
#include "menu/NewsItemDataSource.h"
#include "menu/SnapPagerBuilder.h"
#include "menu/SnapPagerController.h"
#include "menu/UICategoryItem.h"
#include "menu/VerticalListViewController.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "services/OverlayBuilder.h"
#include "services/PanelBlockTouchController.h"
#include "services/PanelContinueController.h"
#include "services/ProgressDialog.h"
#include "services/SoundManager.h"
#include "tests/engine/audio/ToneWav.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/services/ServicesTestSupport.h"
#include "tools/testserver/TestServer.h"
#include "view/Util.h"

// Named, not anonymous: two test files share it; apart from the class of the same name in menu/.
namespace main_menu_sections_test {

// Stands in for the platform's opener: it keeps the URLs in call order and reports success, so a
// test can read which links were asked for and no browser starts.
struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Sets just the three fields the sections sort by; the rest keep the defaults of GameData. With
// the id alone it gives an unfinished picture of the medium free kind.
inline std::shared_ptr<GameData> Record(int id, int kind = GameData::ITEM_KIND_FREE_MEDIUM,
                                        bool finished = false) {
    auto g = std::make_shared<GameData>();
    g->itemID = id;
    g->itemKind = kind;
    g->isFinished = finished;
    return g;
}

inline AchievementLevel Level(int maxValue, bool finished, const std::string& title, int levelID) {
    AchievementLevel level;
    level.MaxValue = maxValue;
    level.Finished = finished;
    level.Title = title;
    level.LevelID = levelID;
    return level;
}

// Encodes one flat colour in memory. The encoder gets a bare pointer, so the 8 * 8 pixels must
// agree with the width and height passed to it.
inline std::vector<uint8_t> Png(Color32 color) {
    std::vector<Color32> pixels(8 * 8, color);
    return ImageCodec::EncodePng(pixels.data(), 8, 8).value();
}

// Goes into both the tab's rectangle and its LayoutElement, so n tabs make a bar n * 300 wide: 3
// tabs (900) fit the viewport of 1000, 4 tabs (1200) overflow it.
constexpr float TAB_WIDTH = 300;
constexpr float BAR_WIDTH = 1000; // the viewport of the category bar, narrower than the screen
// The index is the section number that selectedMenuIndex and GetBottomMenuButton use, and the
// handlers array in Build follows the same order. Change one and the others must change with it.
const char* const BUTTONS[] = {"btnLibrary", "btnDaily", "btnMyArts", "btnNews", "btnSettings"};

// The main menu as the scene has it, with the parts the sections touch: the top panel with the pager
// and the category bar, the picture list, the My Arts header, news, settings, the bottom menu of five
// buttons, the achievement panel and alert, the continue panel, the curtain and the dialog layer.
// The controller is disabled so that only the section code under test runs: the start-up chain
// (its Start and Update) is tested on its own, while its routines are still stepped.
class MainMenuSectionsTest : public ServicesSceneTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AudioSystem::Open(AudioDriver::Dummy)); }
    static void TearDownTestSuite() { AudioSystem::Close(); }

    // The base set-up comes first because the engine and the canvas are used right after it. The
    // stores are static and outlive a test, so they are cleared before they are filled with start
    // values, and the scene is built last, on top of known state.
    void SetUp() override {
        ServicesSceneTest::SetUp();
        // The folder is switched before the reload, so that stored preferences do not carry over
        // from an earlier test.
        Application::persistentDataPath = data.path;
        PlayerPrefs::Reload();
        GlobalData::ClearStores();
        GlobalData::InitGlobalData();
        GlobalGameState::RestoreStartValues();
        GlobalGameState::selectedMenuIndex = 0;
        GlobalGameState::selectedCategoryIndex = 0;
        // Downloads advance as frames run: a test that waits for one has to keep running frames,
        // not just sleep.
        engine.AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
        // Scene 1 is only a counter here. A test reads scene1Loads to see how many loads were
        // really carried out, which shows whether a double tap started two.
        engine.sceneManager.RegisterScene(1, [this](Engine&) { ++scene1Loads; });

        // The sink and the sound hook below capture this fixture, so TearDown has to take both
        // away while the fixture still exists.
        Log::SetSink([this](Log::Level, const std::string& line) { logLines.push_back(line); });
        std::filesystem::create_directories(assets.Path("sounds"));
        // The clip must be on disk before LoadClips is given the folder.
        File::WriteAllBytes(assets.Path("sounds/button_click.wav"), ToneWav::Sine(0.05f));
        auto* sound = engine.CreateRoot("SoundManager")->AddComponent<SoundManager>();
        sound->LoadClips(assets.path);
        // Only the click is loaded, so every effect counted is a button sound.
        SoundManager::isSoundEnabled = [this] {
            // The question whether sound is on serves as the counter: each time it is asked the
            // count goes up, and the answer false keeps the effect from being played.
            ++buttonSounds;
            return false;
        };
        Build();
        engine.RunFrame();
        // Read after a first frame and before any scrolling, so it holds the panel's place at
        // rest. TopPanelRise measures from it.
        menu->topPanelStartPosition = topPanel->localPosition();
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        SoundManager::isSoundEnabled = nullptr;
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
        PlayerPrefs::Reload();
    }

    // The CanvasGroup lets a section be hidden by its alpha and raycast flags while its object
    // stays active. Alpha() reads that component without a null check, so pass it only panels that
    // have one.
    static RectTransform* Panel(GameObject* parent, const std::string& name, UiBuild::Placement placement) {
        GameObject* o = UiBuild::Child(parent, name, placement);
        o->AddComponent<CanvasGroup>();
        return GetRectTransform(o);
    }

    // Wires by hand the controller fields that the sections use. Siblings added later lie over
    // earlier ones, so the order of the blocks matters as much as their positions.
    void Build() {
        GameObject* root = AddRect(canvasObject, "MainMenu", {0, 0}, {1080, 1920});
        menu = root->AddComponent<MainMenuController>();
        // Has to come before the first frame, which SetUp runs straight after Build.
        menu->SetEnabled(false);

        // The list first, under the top panel.
        RectTransform* listPanel =
            Panel(root, "listGameDataScrollRect", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}});
        listPanel->gameObject()->AddComponent<Image>();
        auto* scroll = listPanel->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentObject =
            UiBuild::Child(listPanel->gameObject(), "Content", {{0, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        listContent = GetRectTransform(contentObject);
        // Placement sets a single anchor point, so the stretch is added afterwards. With the
        // anchors at 0 and 1 and a size of 0, the content is as wide as the list panel and hangs
        // from its top edge.
        listContent->anchorMax = {1, 1};
        scroll->content = listContent;
        list = contentObject->AddComponent<VerticalListViewController>();
        list->scrollRect = scroll;
        list->hideColoredSetting = [] { return false; };
        // Thumbnails point at a file that does not exist, so cells can be bound without a network
        // or picture files.
        list->requestImage = [](const std::string&) {
            return WebRequest::Get("file:///nonexistent/thumb.png");
        };
        // The two sides refer to each other: the controller fills the list through
        // verticalListView, and the list reports back through this delegate.
        list->verticalListViewDelegate = menu;
        menu->listGameDataScrollRect = listPanel;
        menu->verticalListView = list;

        topPanel = Panel(root, "topPanel", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 700}});
        menu->topPanel = topPanel;
        menu->snapPagerController = BuildSnapPager(*topPanel->gameObject(), SnapPagerValues{}, nullptr);
        // Centred in a panel 1080 wide, so the bar's left edge lies 40 in from the panel's: the
        // middle of the bar is 500 from its own left edge but 540 from the panel's.
        GameObject* bar = UiBuild::Child(topPanel->gameObject(), "topCategoryList",
                                         {{0.5f, 0}, {0.5f, 0}, {0, 0}, {BAR_WIDTH, 120}});
        // Anchor and pivot are both at the left, so the content grows to the right and x = 0 puts
        // its left edge on the viewport's.
        GameObject* barContent =
            UiBuild::Child(bar, "topCategoryListContent", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 120}});
        auto* row = barContent->AddComponent<HorizontalLayoutGroup>();
        row->childForceExpandWidth = false;
        // The content's width is the sum of the tabs' preferred widths, with no stretching: 12
        // tabs give 3600. The centering test depends on this.
        barContent->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        menu->topCategoryList = GetRectTransform(bar);
        menu->topCategoryListContent = GetRectTransform(barContent);
        // The name "tab" does not last: once LoadCategoryUI has run, the tests find the tabs as
        // Category0, Category1 and so on. The template attaches no click listener.
        menu->categoryItemTemplate = [](GameObject& parent) {
            GameObject* tab =
                UiBuild::Child(&parent, "tab", {{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {TAB_WIDTH, 120}});
            tab->AddComponent<LayoutElement>()->preferredWidth = TAB_WIDTH;
            tab->AddComponent<Image>();
            tab->AddComponent<Button>();
            tab->AddComponent<Animator>();
            auto* item = tab->AddComponent<UICategoryItem>();
            item->lbTitle = UiBuild::AddText(tab, "lbTitle",
                                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {TAB_WIDTH, 120}}, "", 30);
            return tab;
        };

        // The height of 128 is part of the list's top padding in My Arts, so changing it changes
        // the 218 the tests expect.
        RectTransform* myArtTitle = Panel(root, "pnlMyArtTitle", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 128}});
        UiBuild::AddButton(myArtTitle->gameObject(), "btnMyArtUnfinished",
                           {{0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 100}}, Color::white(),
                           [this] { menu->OnButtonLeftClicked(); });
        UiBuild::AddButton(myArtTitle->gameObject(), "btnMyArtFinished",
                           {{0, 0.5f}, {0, 0.5f}, {320, 0}, {300, 100}}, Color::white(),
                           [this] { menu->OnButtonRightClicked(); });
        UiBuild::AddButton(myArtTitle->gameObject(), "btnAchievement",
                           {{1, 0.5f}, {1, 0.5f}, {0, 0}, {120, 100}}, Color::white(),
                           [this] { menu->OnButtonAchievementClicked(); });
        menu->pnlMyArtTitle = myArtTitle;
        menu->emptyMyArt =
            UiBuild::Child(root, "emptyMyArt", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400}});
        // Starts inactive; the tests read activeSelf to tell whether the empty state is shown.
        menu->emptyMyArt->SetActive(false);

        RectTransform* news = Panel(root, "pnlNews", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}});
        GameObject* newsList = UiBuild::Child(news->gameObject(), "scrollListNews",
                                              {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 1600}});
        newsList->AddComponent<VerticalLayoutGroup>();
        menu->pnlNews = news;
        menu->scrollListNews = GetRectTransform(newsList);
        // Fills in the title only. The thumbnail starts without a sprite and btnOpen without a
        // listener, and the source's fields must be set because the cell is later reached through
        // them.
        menu->newsItemTemplate = [](GameObject& parent, const NewsItem& item) {
            GameObject* cell = UiBuild::Child(&parent, "cell", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 300}});
            auto* source = cell->AddComponent<NewsItemDataSource>();
            source->imgThumb =
                UiBuild::AddImage(cell, "imgThumb", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {280, 280}});
            source->lbTitle = UiBuild::AddText(
                cell, "lbTitle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 60}}, item.title, 30);
            source->btnOpen = UiBuild::AddButton(cell, "btnOpen", {{1, 0.5f}, {1, 0.5f}, {0, 0}, {200, 100}},
                                                 Color::white());
            return cell;
        };
        // The controller gets a plain pointer to a member of the fixture, which keeps ownership.
        menu->urlOpener = &opener;
        menu->pnlSettings = Panel(root, "pnlSettings", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}});

        GameObject* bottom = UiBuild::Child(root, "pnlBottom", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 180}});
        GameObject* buttons =
            UiBuild::Child(bottom, "bottomMenu", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 180}});
        menu->pnlBottom = GetRectTransform(bottom);
        menu->bottomMenu = GetRectTransform(buttons);
        void (MainMenuController::*handlers[])(GameObject*) = {
            &MainMenuController::OnLibraryMenuClicked, &MainMenuController::OnDailyMenuClicked,
            &MainMenuController::OnMyArtsMenuClicked, &MainMenuController::OnNewsMenuClicked,
            &MainMenuController::OnSettingsMenuClicked};
        for (int i = 0; i < 5; ++i) {
            // Five buttons of 216 fill the 1080 exactly; the last one starts at 864.
            GameObject* b =
                UiBuild::Child(buttons, BUTTONS[i], {{0, 0.5f}, {0, 0.5f}, {216.0f * i, 0}, {216, 180}});
            b->AddComponent<Image>();
            auto* item = b->AddComponent<BottomMenuItem>();
            item->itemImage = UiBuild::AddImage(b, "icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
            // Each button gets two sprites of its own, so idle and selected can be told apart by
            // identity although both are blank.
            item->idleSprite = Util::CreateSprite(std::make_shared<Texture2D>(2, 2));
            item->selectedSprite = Util::CreateSprite(std::make_shared<Texture2D>(2, 2));
            b->AddComponent<Animator>();
            // Captures copies: b and the handler belong to this pass of the loop, and the handlers
            // array is gone once Build returns.
            b->AddComponent<Button>()->onClick.AddListener(
                [m = menu, b, handler = handlers[i]] { (m->*handler)(b); });
        }
        // Matches selectedMenuIndex, which SetUp leaves at 0. A test therefore begins in the
        // library, and a first tap on btnLibrary counts as tapping the selected button again.
        menu->selectedBottomItem = menu->GetBottomMenuButton(0);
        MainMenuController::ShowButtonSelected(menu->selectedBottomItem, true);

        // Off the right edge until opened: local x = the screen's width + 10.
        GameObject* achievements =
            UiBuild::Child(root, "panelAchievement", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1090, 0}, {500, 500}});
        achievements->AddComponent<Image>();
        GameObject* title = UiBuild::Child(achievements, "panelAchievementTitle",
                                           {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 160}});
        UiBuild::AddButton(title, "btnBackAchievement", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {120, 120}},
                           Color::white(), [this] { menu->OnButtonBackAchievementClicked(); });
        // Starts 160 below the top, right under the title bar of that height.
        GameObject* rows = UiBuild::Child(achievements, "listAchievementContent",
                                          {{0.5f, 1}, {0.5f, 1}, {0, -160}, {1080, 1600}});
        rows->AddComponent<VerticalLayoutGroup>();
        achievements->SetActive(false);
        menu->panelAchievement = GetRectTransform(achievements);
        menu->panelAchievementTitle = GetRectTransform(title);
        menu->listAchievementContent = GetRectTransform(rows);
        menu->achievementItemTemplate = [this](GameObject& parent, const AchievementItem& item,
                                               const AchievementBinding& binding) {
            GameObject* row = UiBuild::Child(&parent, "row", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 200}});
            UiBuild::AddText(row, "lbTitle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 60}}, binding.title,
                             30);
            UiBuild::AddImage(row, "imgThumb", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {160, 160}});
            // Notes each row as it is made, in order, so a test can compare ids and progress texts
            // without searching the widgets.
            boundRows.push_back({item.ItemID, binding.progressText});
            return row;
        };

        // Above the top edge until shown.
        GameObject* alert =
            UiBuild::Child(root, "panelAlertAchievement", {{0.5f, 1}, {0.5f, 0}, {0, 0}, {1000, 200}});
        alert->AddComponent<Image>();
        alert->AddComponent<Button>()->onClick.AddListener([this] { menu->OnAlertAchievementClicked(); });
        menu->lbAchievementUnlocked = UiBuild::AddText(
            alert, "lbAchievementUnlocked", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 80}}, "", 30);
        menu->imgAchievementUnlocked =
            UiBuild::AddImage(alert, "imgAchievementUnlocked", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {160, 160}});
        alert->SetActive(false);
        menu->panelAlertAchievement = GetRectTransform(alert);

        // These three hang on the canvas itself and are added after the menu, so they cover it.
        // The continue panel starts a picture through the same PlayGame that a test can call
        // directly.
        BuildPanelContinue(*canvasObject, [this] { menu->PlayGame(); });
        curtain = BuildPanelBlockTouch(*canvasObject, CurtainStart::Hidden);
        BuildDialogLayer(*canvasObject);
    }

    // Positive means up, 0 means at rest.
    float TopPanelRise() const { return topPanel->localPosition().y - menu->topPanelStartPosition.y; }
    float Alpha(RectTransform* panel) const { return panel->GetComponent<CanvasGroup>()->alpha; }
    // Reads the animator's flag, not the button's picture, and works for bottom buttons and
    // category tabs alike. The name must be that of an object with an Animator.
    static bool Selected(const char* name, const Engine& e) {
        return UiFind::FindObject(e, name)->GetComponent<Animator>()->GetBool("IsSelected");
    }
    Rect ScreenRectOf(RectTransform* rt) const { return *UiFind::ScreenRect(*rt->gameObject()); }

    // Appends to ListCategory without clearing it, so a second call in one test needs the store
    // and the old tabs emptied first. The frame at the end lets the layout give the tabs their
    // widths.
    void SetCategories(int count) {
        for (int i = 0; i < count; ++i) {
            auto c = std::make_shared<Category>();
            c->title = "Category " + std::to_string(i);
            GlobalData::ListCategory.push_back(c);
        }
        menu->LoadCategoryUI();
        engine.RunFrame();
    }
    // Replaces the store only. The list on screen changes when My Arts is next opened or filtered.
    void SetMyArts(std::vector<std::shared_ptr<GameData>> works) {
        GlobalData::myArtDataList = std::make_shared<GameDataList>();
        GlobalData::myArtDataList->dataList = std::move(works);
    }
    // The decoder thread and file reads take wall time, so the limit is wall time, not frames.
    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            engine.RunFrame();
            if (condition()) {
                return true;
            }
            // Gives the other threads time to work between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    TempFolder data;
    TempFolder assets;
    TempFolder server;
    RecordingOpener opener;
    // Plain pointers into the scene that Build fills; the scene's objects own what they point to,
    // so they are for use during the test body only.
    MainMenuController* menu = nullptr;
    RectTransform* topPanel = nullptr;
    RectTransform* listContent = nullptr;
    VerticalListViewController* list = nullptr;
    PanelBlockTouchController* curtain = nullptr;
    std::vector<std::pair<int, std::string>> boundRows;
    std::vector<std::string> logLines;
    int buttonSounds = 0;
    int scene1Loads = 0;
};

} // namespace main_menu_sections_test
