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

namespace {

struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

std::shared_ptr<GameData> Record(int id, int kind = GameData::ITEM_KIND_FREE_MEDIUM, bool finished = false) {
    auto g = std::make_shared<GameData>();
    g->itemID = id;
    g->itemKind = kind;
    g->isFinished = finished;
    return g;
}

AchievementLevel Level(int maxValue, bool finished, const std::string& title, int levelID) {
    AchievementLevel level;
    level.MaxValue = maxValue;
    level.Finished = finished;
    level.Title = title;
    level.LevelID = levelID;
    return level;
}

std::vector<uint8_t> Png(Color32 color) {
    std::vector<Color32> pixels(8 * 8, color);
    return ImageCodec::EncodePng(pixels.data(), 8, 8).value();
}

constexpr float TAB_WIDTH = 300;
constexpr float BAR_WIDTH = 1000; // the viewport of the category bar, narrower than the screen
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

    void SetUp() override {
        ServicesSceneTest::SetUp();
        Application::persistentDataPath = data.path;
        PlayerPrefs::Reload();
        GlobalData::ClearStores();
        GlobalData::InitGlobalData();
        GlobalGameState::RestoreStartValues();
        GlobalGameState::selectedMenuIndex = 0;
        GlobalGameState::selectedCategoryIndex = 0;
        engine.AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
        engine.sceneManager.RegisterScene(1, [this](Engine&) { ++scene1Loads; });

        Log::SetSink([this](Log::Level, const std::string& line) { logLines.push_back(line); });
        std::filesystem::create_directories(assets.Path("sounds"));
        File::WriteAllBytes(assets.Path("sounds/button_click.wav"), ToneWav::Sine(0.05f));
        auto* sound = engine.CreateRoot("SoundManager")->AddComponent<SoundManager>();
        sound->LoadClips(assets.path);
        // Only the click is loaded, so every effect counted is a button sound.
        SoundManager::isSoundEnabled = [this] {
            ++buttonSounds;
            return false;
        };
        Build();
        engine.RunFrame();
        menu->topPanelStartPosition = topPanel->localPosition();
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        SoundManager::isSoundEnabled = nullptr;
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
        PlayerPrefs::Reload();
    }

    static RectTransform* Panel(GameObject* parent, const std::string& name, UiBuild::Placement placement) {
        GameObject* o = UiBuild::Child(parent, name, placement);
        o->AddComponent<CanvasGroup>();
        return GetRectTransform(o);
    }

    void Build() {
        GameObject* root = AddRect(canvasObject, "MainMenu", {0, 0}, {1080, 1920});
        menu = root->AddComponent<MainMenuController>();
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
        listContent->anchorMax = {1, 1};
        scroll->content = listContent;
        list = contentObject->AddComponent<VerticalListViewController>();
        list->scrollRect = scroll;
        list->hideColoredSetting = [] { return false; };
        list->requestImage = [](const std::string&) {
            return WebRequest::Get("file:///nonexistent/thumb.png");
        };
        list->verticalListViewDelegate = menu;
        menu->listGameDataScrollRect = listPanel;
        menu->verticalListView = list;

        topPanel = Panel(root, "topPanel", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 700}});
        menu->topPanel = topPanel;
        menu->snapPagerController = BuildSnapPager(*topPanel->gameObject(), SnapPagerValues{}, nullptr);
        GameObject* bar = UiBuild::Child(topPanel->gameObject(), "topCategoryList",
                                         {{0.5f, 0}, {0.5f, 0}, {0, 0}, {BAR_WIDTH, 120}});
        GameObject* barContent =
            UiBuild::Child(bar, "topCategoryListContent", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 120}});
        auto* row = barContent->AddComponent<HorizontalLayoutGroup>();
        row->childForceExpandWidth = false;
        barContent->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        menu->topCategoryList = GetRectTransform(bar);
        menu->topCategoryListContent = GetRectTransform(barContent);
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
        menu->emptyMyArt->SetActive(false);

        RectTransform* news = Panel(root, "pnlNews", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}});
        GameObject* newsList = UiBuild::Child(news->gameObject(), "scrollListNews",
                                              {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 1600}});
        newsList->AddComponent<VerticalLayoutGroup>();
        menu->pnlNews = news;
        menu->scrollListNews = GetRectTransform(newsList);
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
            GameObject* b =
                UiBuild::Child(buttons, BUTTONS[i], {{0, 0.5f}, {0, 0.5f}, {216.0f * i, 0}, {216, 180}});
            b->AddComponent<Image>();
            auto* item = b->AddComponent<BottomMenuItem>();
            item->itemImage = UiBuild::AddImage(b, "icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
            item->idleSprite = Util::CreateSprite(std::make_shared<Texture2D>(2, 2));
            item->selectedSprite = Util::CreateSprite(std::make_shared<Texture2D>(2, 2));
            b->AddComponent<Animator>();
            b->AddComponent<Button>()->onClick.AddListener(
                [m = menu, b, handler = handlers[i]] { (m->*handler)(b); });
        }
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

        BuildPanelContinue(*canvasObject, [this] { menu->PlayGame(); });
        curtain = BuildPanelBlockTouch(*canvasObject, CurtainStart::Hidden);
        BuildDialogLayer(*canvasObject);
    }

    float TopPanelRise() const { return topPanel->localPosition().y - menu->topPanelStartPosition.y; }
    float Alpha(RectTransform* panel) const { return panel->GetComponent<CanvasGroup>()->alpha; }
    static bool Selected(const char* name, const Engine& e) {
        return UiFind::FindObject(e, name)->GetComponent<Animator>()->GetBool("IsSelected");
    }
    Rect ScreenRectOf(RectTransform* rt) const { return *UiFind::ScreenRect(*rt->gameObject()); }

    void SetCategories(int count) {
        for (int i = 0; i < count; ++i) {
            auto c = std::make_shared<Category>();
            c->title = "Category " + std::to_string(i);
            GlobalData::ListCategory.push_back(c);
        }
        menu->LoadCategoryUI();
        engine.RunFrame();
    }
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
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    TempFolder data;
    TempFolder assets;
    TempFolder server;
    RecordingOpener opener;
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

TEST_F(MainMenuSectionsTest, EachSectionShowsItsGroupsSelectsItsButtonAndRemembersItself) {
    GlobalData::ListGameData = {Record(1), Record(2)};
    GlobalData::dailyDataList = std::make_shared<GameDataList>();
    GlobalData::dailyDataList->dataList = {Record(10), Record(11), Record(12)};
    SetMyArts({Record(20, GameData::ITEM_KIND_FREE_MEDIUM, true)});
    menu->topPaddingSafeArea = 40;

    struct Case {
        int section;
        bool top, list, myArt, news, settings;
        size_t records; // in the picture list
        int paddingTop; // of the picture list, when it is shown
    } cases[] = {
        {1, false, true, false, false, false, 3, 50},
        {2, false, true, true, false, false, 1, 218}, // the safe inset + the header's 128 + 50
        {3, false, false, false, true, false, 0, 0},
        {4, false, false, false, false, true, 0, 0},
        {0, true, true, false, false, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BUTTONS[c.section]);
        int sounds = buttonSounds;
        Tap(BUTTONS[c.section]);
        EXPECT_EQ(GlobalGameState::selectedMenuIndex, c.section);
        EXPECT_EQ(Alpha(menu->topPanel), c.top ? 1 : 0);
        EXPECT_EQ(Alpha(menu->listGameDataScrollRect), c.list ? 1 : 0);
        EXPECT_EQ(Alpha(menu->pnlMyArtTitle), c.myArt ? 1 : 0);
        EXPECT_EQ(Alpha(menu->pnlNews), c.news ? 1 : 0);
        EXPECT_EQ(Alpha(menu->pnlSettings), c.settings ? 1 : 0);
        EXPECT_EQ(menu->pnlNews->GetComponent<CanvasGroup>()->blocksRaycasts, c.news);
        EXPECT_EQ(menu->snapPagerController->suspendLayout, !c.top);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Selected(BUTTONS[i], engine), i == c.section) << BUTTONS[i];
        }
        EXPECT_EQ(menu->selectedBottomItem, menu->GetBottomMenuButton(c.section));
        EXPECT_EQ(buttonSounds, sounds + 1);
        if (c.list) {
            EXPECT_EQ(list->listGameData.size(), c.records);
            if (c.section != 0) {
                EXPECT_EQ(list->paddingTop, c.paddingTop);
            }
        }
        EXPECT_FALSE(menu->emptyMyArt->activeSelf());
    }
    EXPECT_EQ(menu->GetBottomMenuButton(5), nullptr);
    EXPECT_EQ(menu->GetBottomMenuButton(-1), nullptr);
}

TEST_F(MainMenuSectionsTest, TappingTheSelectedButtonAgainRefillsItsListButLeavesTheTopPanel) {
    GlobalData::ListGameData = {Record(1), Record(2), Record(3)};
    menu->snapPagerController->SuspendLayout(); // as the list leaves it when the panel is slid away
    list->Clean();
    Tap("btnLibrary");
    EXPECT_TRUE(menu->snapPagerController->suspendLayout) << "the top panel was switched again";
    EXPECT_EQ(Alpha(topPanel), 1);
    EXPECT_EQ(list->listGameData.size(), 3u);
    EXPECT_EQ(buttonSounds, 1);
    EXPECT_TRUE(Selected("btnLibrary", engine));
}

TEST_F(MainMenuSectionsTest, TheSelectedTabDoesNothingAndAnotherEmptiesTheListAtOnce) {
    SetCategories(4);
    menu->SelectCategoryAtIndex(0);
    GlobalData::ListGameData = {Record(1), Record(2)};
    list->PrepareListGameData(GlobalData::ListGameData, 50);
    auto tab = [this](int i) {
        return menu->topCategoryListContent->gameObject()->children()[i]->GetComponent<UICategoryItem>();
    };
    EXPECT_EQ(tab(2)->lbTitle->text, "Category 2");
    EXPECT_EQ(tab(2)->gameObject()->name, "Category2");
    EXPECT_EQ(tab(2)->category, GlobalData::ListCategory[2]);

    Tap("Category0");
    EXPECT_EQ(list->listGameData.size(), 2u);
    EXPECT_EQ(GlobalData::ListGameData.size(), 2u);
    EXPECT_EQ(buttonSounds, 0);

    Tap("Category2");
    EXPECT_TRUE(list->listGameData.empty());
    EXPECT_TRUE(GlobalData::ListGameData.empty());
    EXPECT_EQ(GlobalGameState::selectedCategoryIndex, 2);
    EXPECT_FALSE(Selected("Category0", engine));
    EXPECT_TRUE(Selected("Category2", engine));
    EXPECT_EQ(buttonSounds, 1);

    // A tab index the bar does not have changes nothing.
    menu->SelectCategoryAtIndex(9);
    menu->SelectCategoryAtIndex(-1);
    EXPECT_TRUE(Selected("Category2", engine));
}

TEST_F(MainMenuSectionsTest, ATabShowsItsCategoryOnceLoadedAndALateLoadNeverLandsInAnotherSection) {
    auto created = TestServer::Create(server.path);
    ASSERT_TRUE(created.ok());
    std::unique_ptr<TestServer> site = std::move(created.value());
    const std::string pictures =
        R"({"dataList":[{"itemID":501,"itemKind":1001},{"itemID":502,"itemKind":1001}]})";
    File::WriteAllText(server.Path("c1.json"), pictures);
    File::WriteAllText(server.Path("c2.json"), pictures);
    site->Delay("/c2.json", 300);
    SetCategories(3);
    for (int i = 0; i < 3; ++i) {
        GlobalData::ListCategory[i]->categoryID = 70 + i;
        GlobalData::ListCategory[i]->requestUrl = site->GetUrl("/c" + std::to_string(i) + ".json");
    }
    GlobalData::dailyDataList = std::make_shared<GameDataList>();
    GlobalData::dailyDataList->dataList = {Record(10), Record(11), Record(12)};

    Tap("Category1");
    ASSERT_TRUE(RunUntil([this] { return list->listGameData.size() == 2; }));
    EXPECT_EQ(list->listGameData[0]->itemID, 501);

    // The start-up's own load of a category, still downloading when the user opens the daily
    // pictures: it ends without touching their list.
    GlobalData::ListGameData.clear();
    menu->LoadGameDataForCategory(GlobalData::ListCategory[2]);
    ASSERT_TRUE(RunUntil([&] { return site->GetRequestCount("/c2.json") == 1; }));
    Tap("btnDaily");
    ASSERT_EQ(list->listGameData.size(), 3u);
    ASSERT_TRUE(RunUntil([] { return WebRequest::GetActiveCount() == 0; }));
    engine.RunFrames(3);
    ASSERT_EQ(list->listGameData.size(), 3u);
    EXPECT_EQ(list->listGameData[0]->itemID, 10);
    EXPECT_TRUE(GlobalData::ListGameData.empty());
}

TEST_F(MainMenuSectionsTest, CenteringKeepsTheBarsEndsInsideItsViewport) {
    // Tap: the tab's middle goes to the middle of the viewport (1000 wide). Start-up and return:
    // to 540, half the layout's width, from the viewport's left edge. Either way the content's
    // ends stay outside the viewport's.
    enum class How { Tap, Select };
    struct Case {
        int tabs, index;
        How how;
        float contentLeft; // content's left edge from the viewport's left edge
    } cases[] = {
        {12, 0, How::Select, 0},               // left of the middle at the start: stays at 0
        {12, 1, How::Tap, 0},                  // middle 450 < 500
        {12, 11, How::Select, 1000 - 3600.0f}, // the last tab: right edges meet, both ways
        {12, 11, How::Tap, 1000 - 3600.0f},
        {12, 6, How::Tap, 500 - 1950.0f}, // tab middle at the viewport middle
        {12, 6, How::Select, 540 - 1950.0f},
        {3, 2, How::Tap, 0}, // a bar shorter than its viewport stays at its start
        {3, 2, How::Select, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tabs) + " tabs, index " + std::to_string(c.index));
        for (const auto& child : menu->topCategoryListContent->gameObject()->children()) {
            child->SetActive(false);
            GameObject::Destroy(child.get());
        }
        GlobalData::ListCategory.clear();
        GlobalGameState::selectedCategoryIndex = -1;
        menu->topCategoryListContent->anchoredPosition.x = 0;
        SetCategories(c.tabs);
        if (c.how == How::Tap) {
            menu->OnCategoryItemClicked(menu->topCategoryListContent->gameObject()
                                            ->children()[c.index]
                                            ->GetComponent<UICategoryItem>());
        } else {
            menu->SelectCategoryAtIndex(c.index);
        }
        Rect view = ScreenRectOf(menu->topCategoryList);
        Rect content = ScreenRectOf(menu->topCategoryListContent);
        EXPECT_FLOAT_EQ(content.width, TAB_WIDTH * static_cast<float>(c.tabs));
        EXPECT_FLOAT_EQ(content.x - view.x, c.contentLeft);
    }
}

TEST_F(MainMenuSectionsTest, TheTopPanelSlidesAwayAtHalfSpeedAtMost550AndComesBackWithTheList) {
    for (int i = 0; i < 400; ++i) {
        GlobalData::ListGameData.push_back(Record(100 + i));
    }
    Tap("btnLibrary");
    list->EnableScrollHanlder();
    engine.RunFrame();
    float peak = 0;
    for (float y = 0; y <= 2000; y += 50) {
        listContent->anchoredPosition.y = y;
        engine.RunFrame();
        peak = std::max(peak, TopPanelRise());
        if (y == 400) {
            EXPECT_FLOAT_EQ(TopPanelRise(), 200) << "half the list's motion";
        }
    }
    EXPECT_FLOAT_EQ(peak, 550);
    EXPECT_FLOAT_EQ(TopPanelRise(), 550);
    EXPECT_TRUE(menu->snapPagerController->suspendLayout) << "the hidden pager stops advancing";

    for (float y = 2000; y >= 0; y -= 50) {
        listContent->anchoredPosition.y = y;
        engine.RunFrame();
        if (y > 550) {
            EXPECT_FLOAT_EQ(TopPanelRise(), 550);
        } else {
            EXPECT_FLOAT_EQ(TopPanelRise(), y);
        }
    }
    // Pulled past the top: the panel stays at its place and the pager runs again. Springing back,
    // the panel never rises more than the list has left its top.
    listContent->anchoredPosition.y = -30;
    engine.RunFrame();
    EXPECT_FLOAT_EQ(TopPanelRise(), 0);
    EXPECT_FALSE(menu->snapPagerController->suspendLayout);
    for (int i = 0; i < 60; ++i) {
        engine.RunFrame();
        EXPECT_LE(TopPanelRise(), std::max(listContent->anchoredPosition.y, 0.0f) + 0.01f) << i;
    }

    // The same list in the daily section leaves the hidden top panel where it is.
    GlobalData::dailyDataList = std::make_shared<GameDataList>();
    GlobalData::dailyDataList->dataList = GlobalData::ListGameData;
    Tap("btnDaily");
    list->EnableScrollHanlder();
    const float rise = TopPanelRise();
    for (float y = 0; y <= 1000; y += 100) {
        listContent->anchoredPosition.y = y;
        engine.RunFrame();
    }
    EXPECT_FLOAT_EQ(TopPanelRise(), rise);
}

TEST_F(MainMenuSectionsTest, ATapOnACellOpensThePackTheContinuePanelOrNothingForAHeader) {
    std::vector<std::shared_ptr<GameData>> opened;
    menu->openPack = [&](const std::shared_ptr<GameData>& pack) { opened.push_back(pack); };
    GlobalData::ListGameData = {Record(1, GameData::ITEM_KIND_PACK),
                                Record(2, GameData::ITEM_KIND_FREE_MEDIUM, true),
                                Record(3, GameData::ITEM_KIND_MONTH)};
    Tap("btnLibrary");
    auto* panel = PanelContinueController::instance;
    ASSERT_NE(panel, nullptr);

    struct Case {
        int index;
        bool pack, continuePanel;
    } cases[] = {{0, true, false}, {2, false, false}, {1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        GlobalGameState::pickedItem = nullptr;
        opened.clear();
        GameObject* cell = list->GetCell(c.index);
        ASSERT_NE(cell, nullptr);
        menu->OnItemSelected(c.index, cell);
        engine.RunFrames(20);
        EXPECT_EQ(opened.size(), c.pack ? 1u : 0u);
        EXPECT_EQ(panel->IsPanelContinueVisible(), c.continuePanel);
        if (c.continuePanel) {
            EXPECT_EQ(panel->selectedItem, GlobalData::ListGameData[c.index]);
            EXPECT_EQ(GlobalGameState::pickedItem, GlobalData::ListGameData[c.index]);
            EXPECT_EQ(GlobalGameState::selectedGameItemIndex, c.index);
        } else {
            EXPECT_EQ(GlobalGameState::pickedItem, nullptr);
        }
    }
    EXPECT_EQ(scene1Loads, 0);

    // Continue, tapped twice during the curtain's fade: one scene load.
    panel->OnButtonContinueClicked();
    panel->OnButtonContinueClicked();
    EXPECT_FALSE(GlobalGameState::requestReplay);
    engine.RunFrames(60);
    EXPECT_EQ(scene1Loads, 1);
}

TEST_F(MainMenuSectionsTest, AnUnfinishedPictureStartsTheColoringSceneOnceEvenOnADoubleTap) {
    GlobalData::ListGameData = {Record(1), Record(2)};
    Tap("btnLibrary");
    menu->newsItems = {NewsItem{"News", "", "", "", ""}};
    menu->LoadNewsCells();
    auto* news = UiFind::FindObject(engine, "News0", true)->GetComponent<NewsItemDataSource>();
    news->imgThumb->sprite = Util::CreateSprite(std::make_shared<Texture2D>(4, 4));
    news->isLoadTexture = true;
    GlobalGameState::requestReplay = true;

    menu->OnItemSelected(1, list->GetCell(1));
    menu->OnItemSelected(0, list->GetCell(0)); // the second tap of a double tap, or a neighbour
    menu->PlayGame();
    EXPECT_FALSE(GlobalGameState::requestReplay);
    EXPECT_EQ(GlobalGameState::pickedItem, GlobalData::ListGameData[1]);
    EXPECT_EQ(GlobalGameState::selectedGameItemIndex, 1);
    EXPECT_TRUE(curtain->IsBlocking());
    EXPECT_TRUE(DialogManager::IsDialogVisible());

    // What the scene leaves behind, seen in the frame that asks for the coloring scene.
    int frames = 0;
    bool listEmpty = false, pagerEmpty = false, newsReleased = false, curtainDown = false;
    auto* pager = menu->snapPagerController;
    pager->PreparePages({std::make_shared<PageItem>(), std::make_shared<PageItem>()});
    engine.AddFrameHook(FramePhase::EndOfFrame, [&] {
        ++frames;
        if (engine.sceneManager.HasPendingLoad() && !listEmpty) {
            listEmpty = list->listGameData.empty();
            pagerEmpty = pager->pageItems.empty();
            newsReleased = !news->imgThumb->sprite && !news->isLoadTexture;
            curtainDown = curtain->gameObject()->GetComponent<CanvasGroup>()->alpha == 1;
        }
    });
    ASSERT_TRUE(engine.RunUntil([&] { return scene1Loads > 0; }, 120));
    engine.RunFrames(30);
    EXPECT_EQ(scene1Loads, 1);
    EXPECT_TRUE(listEmpty);
    EXPECT_TRUE(pagerEmpty);
    EXPECT_TRUE(newsReleased);
    EXPECT_TRUE(curtainDown) << "the scene changes behind the curtain";
    EXPECT_GE(frames, 18 + 2) << "the curtain's fade, then a frame each for the list and the pager";
}

TEST_F(MainMenuSectionsTest, MyArtsFiltersFinishedAndUnfinishedWorksAndTheActiveFilterDoesNothing) {
    SetMyArts({Record(1, GameData::ITEM_KIND_FREE_MEDIUM, true), Record(2, GameData::ITEM_KIND_MONTH, true),
               Record(3), Record(4, GameData::ITEM_KIND_FREE_LARGE, true)});
    menu->topPaddingSafeArea = 40.7f;
    GlobalGameState::selectedMyArtIndex = 1;
    Tap("btnMyArts");
    ASSERT_EQ(list->listGameData.size(), 2u);
    EXPECT_EQ(list->listGameData[0]->itemID, 1);
    EXPECT_EQ(list->listGameData[1]->itemID, 4);

    struct Case {
        const char* button;
        std::vector<int> ids; // shown after the tap; empty: the tap did nothing
    } cases[] = {
        {"btnMyArtFinished", {}},
        {"btnMyArtUnfinished", {3}},
        {"btnMyArtUnfinished", {}},
        {"btnMyArtFinished", {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        list->Clean(); // a bind would fill it again
        Tap(c.button);
        engine.RunFrames(12);
        std::vector<int> ids;
        for (const auto& g : list->listGameData) {
            ids.push_back(g->itemID);
        }
        EXPECT_EQ(ids, c.ids);
        if (!c.ids.empty()) {
            EXPECT_EQ(list->paddingTop, 218); // the inset + 128 + 50, truncated
            EXPECT_TRUE(list->enableScroll);
        }
    }
    EXPECT_EQ(GlobalGameState::selectedMyArtIndex, 1);

    // Leaving My Arts during the bind's pause keeps the new section's list.
    GlobalData::ListGameData = {Record(50)};
    Tap("btnMyArtUnfinished");
    Tap("btnLibrary");
    engine.RunFrames(12);
    ASSERT_EQ(list->listGameData.size(), 1u);
    EXPECT_EQ(list->listGameData[0]->itemID, 50);
}

TEST_F(MainMenuSectionsTest, TheEmptyStateShowsOnlyWhileMyArtsShowsNothing) {
    SetMyArts({Record(1, GameData::ITEM_KIND_FREE_MEDIUM, true)});
    GlobalGameState::selectedMyArtIndex = 1;
    GlobalData::ListGameData = {Record(50)};
    struct Step {
        const char* tap;
        bool empty;
    } steps[] = {
        {"btnMyArts", false},        {"btnMyArtUnfinished", true}, {"btnLibrary", false},
        {"btnMyArts", true},         {"btnNews", false},           {"btnMyArts", true},
        {"btnMyArtFinished", false}, {"btnSettings", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        Tap(s.tap);
        engine.RunFrames(12);
        EXPECT_EQ(menu->emptyMyArt->activeSelf(), s.empty);
    }
}

TEST_F(MainMenuSectionsTest, TheAchievementPanelSlidesInWithOneRowPerAchievementAndOut) {
    GlobalData::achievementDataList = std::make_shared<AchievementDataList>();
    GlobalData::achievementDataList->achievements.emplace();
    for (int id : {101, 102, 103}) {
        auto item = std::make_shared<AchievementItem>();
        item->ItemID = id;
        item->Title = "A" + std::to_string(id);
        item->Progress = 1250;
        item->AchievementLevels.push_back(Level(30000, false, "level", 1));
        item->UnfinishedThumbUrl =
            WebRequest::FileUrl(server.Path("unfinished" + std::to_string(id) + ".png"));
        GlobalData::achievementDataList->achievements->push_back(item);
    }
    File::WriteAllBytes(server.Path("unfinished101.png"), Png({90, 90, 90, 255})); // the others fail
    Tap("btnMyArts");
    auto x = [this] { return menu->panelAchievement->localPosition().x; };
    RectTransform* rows = menu->listAchievementContent;

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        boundRows.clear();
        menu->OnButtonAchievementClicked();
        menu->OnButtonAchievementClicked(); // a second tap while it slides does not move it further
        engine.RunFrames(20);
        EXPECT_FLOAT_EQ(x(), 0);
        EXPECT_TRUE(menu->IsAchievementPanelOpen());
        EXPECT_FLOAT_EQ(menu->panelAchievement->rect().width, 1080);
        EXPECT_FLOAT_EQ(menu->panelAchievement->rect().height, 1920);
        int active = 0;
        for (const auto& row : rows->gameObject()->children()) {
            active += row->activeSelf() && !row->IsMarkedForDestroy();
        }
        EXPECT_EQ(active, 3);
        EXPECT_NE(UiFind::FindObject(engine, "Achievement2"), nullptr);
        ASSERT_EQ(boundRows.size(), 6u); // two fills, three rows each
        EXPECT_EQ(boundRows[0], std::make_pair(101, std::string("1,250 / 30,000")));
        auto thumb = [this](int row) {
            return UiFind::FindObject(engine, "Achievement" + std::to_string(row) + "/imgThumb")
                ->GetComponent<Image>();
        };
        ASSERT_TRUE(RunUntil([&] { return thumb(0)->sprite != nullptr; }));
        EXPECT_EQ(thumb(1)->sprite, nullptr) << "a failed download keeps the placeholder";
        EXPECT_TRUE(File::Exists(data.Path("Achie_Unfinished_101.png")));
        EXPECT_FALSE(File::Exists(data.Path("Achie_Unfinished_102.png")));
        if (round == 0) {
            std::filesystem::remove(server.Path("unfinished101.png")); // the next fill reads the cache
        }

        if (round == 0) {
            Tap("btnBackAchievement");
        } else {
            menu->OnNewsMenuClicked(menu->GetBottomMenuButton(3)); // another section closes it too
        }
        engine.RunFrames(20);
        EXPECT_FLOAT_EQ(x(), 1090);
        EXPECT_FALSE(menu->panelAchievement->gameObject()->activeSelf());
        EXPECT_FALSE(menu->IsAchievementPanelOpen());
    }
}

class AchievementAlertTest : public MainMenuSectionsTest {
protected:
    void SetUp() override {
        MainMenuSectionsTest::SetUp();
        item.ItemID = 101;
        item.Title = "Artist is born";
        imageBytes = Png({200, 40, 40, 255});
        File::WriteAllBytes(server.Path("finished.png"), imageBytes);
        item.FinishedThumbUrl = WebRequest::FileUrl(server.Path("finished.png"));
        level.Title = "Color 1 picture";
        level.Finished = true;
        hidden = alert()->localPosition();
    }
    RectTransform* alert() const { return menu->panelAlertAchievement; }
    std::string CachedFile() const { return data.Path("Achie_Finished_101.png"); }
    // Shows the alert and runs until it starts to come down (the image is decoded off the frame).
    void ShowAndWaitForSlide() {
        menu->lbAchievementUnlocked->text.clear();
        menu->ShowAlertAchievementUnlocked(item, level);
        ASSERT_TRUE(RunUntil([this] { return !menu->lbAchievementUnlocked->text.empty(); }));
    }
    float Drop() const { return hidden.y - alert()->localPosition().y; }

    AchievementItem item;
    AchievementLevel level;
    std::vector<uint8_t> imageBytes;
    Vector3 hidden;
};

TEST_F(AchievementAlertTest, TheAlertComesDownStaysAndHidesItselfWithItsImageCachedOnce) {
    ShowAndWaitForSlide();
    EXPECT_EQ(menu->lbAchievementUnlocked->text, "Color 1 picture");
    ASSERT_NE(menu->imgAchievementUnlocked->sprite, nullptr);
    EXPECT_EQ(menu->imgAchievementUnlocked->sprite->texture()->width(), 8);
    EXPECT_EQ(File::ReadAllBytes(CachedFile()), imageBytes);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(Drop(), 200 + 80); // its height and the margin, no safe inset here
    engine.RunFrames(5 * 60 - 2);
    EXPECT_FLOAT_EQ(Drop(), 280) << "still shown within its five seconds";
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Drop(), 0);
    EXPECT_FALSE(alert()->gameObject()->activeSelf());

    // Again, with the server gone: the image comes from the cached file.
    std::filesystem::remove(server.Path("finished.png"));
    menu->imgAchievementUnlocked->sprite = nullptr;
    ShowAndWaitForSlide();
    ASSERT_NE(menu->imgAchievementUnlocked->sprite, nullptr);
    EXPECT_EQ(menu->imgAchievementUnlocked->sprite->texture()->width(), 8);
}

// The top panel 700 high with its 120-high bar at the bottom; the alert comes down to 80..280 below
// the top edge. A list scrolled by 550 while the alert stays brings the bar to 30..150.
TEST_F(AchievementAlertTest, TheAlertMovesOnBelowTheCategoryBarThatTheListBringsUnderIt) {
    ShowAndWaitForSlide();
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Drop(), 280);
    const Vector3 rest = topPanel->localPosition();
    topPanel->SetLocalPosition({rest.x, rest.y + 550, rest.z});
    engine.RunFrames(20);
    EXPECT_NEAR(Drop(), 150 + AchievementPanel::KEEP_CLEAR_GAP + 200, 1) << "clear of the bar, not over it";
    topPanel->SetLocalPosition(rest);
    engine.RunFrames(20);
    EXPECT_NEAR(Drop(), 280, 1) << "back in its place once the bar has gone";
    engine.RunFrames(5 * 60);
    EXPECT_FLOAT_EQ(Drop(), 0) << "it still hides itself on time";
}

TEST_F(AchievementAlertTest, AnImageThatDoesNotDecodeIsNotCachedAndLeavesTheImage) {
    File::WriteAllText(server.Path("finished.png"), "<html>not found</html>");
    auto before = Util::CreateSprite(std::make_shared<Texture2D>(2, 2));
    menu->imgAchievementUnlocked->sprite = before;
    ShowAndWaitForSlide();
    EXPECT_EQ(menu->imgAchievementUnlocked->sprite, before);
    EXPECT_FALSE(File::Exists(CachedFile()));
}

TEST_F(AchievementAlertTest, ATapOnTheAlertStopsItHidingItselfForTheRestOfTheScene) {
    ShowAndWaitForSlide();
    engine.RunFrames(20); // two thirds of the way down
    Tap("panelAlertAchievement");
    EXPECT_FALSE(menu->autoHideAlert);
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Drop(), 0) << "back at its resting place even from halfway";
    EXPECT_FALSE(alert()->gameObject()->activeSelf());
    EXPECT_TRUE(menu->IsAchievementPanelOpen());

    ShowAndWaitForSlide();
    engine.RunFrames(30 + 10 * 60);
    EXPECT_FLOAT_EQ(Drop(), 280);
    EXPECT_TRUE(alert()->gameObject()->activeSelf());
    menu->ShowAlertAchievementUnlocked(item, level); // one alert at a time
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Drop(), 280);
}

TEST_F(AchievementAlertTest, ATapWhileTheAlertGoesUpStillPutsItAway) {
    ShowAndWaitForSlide();
    engine.RunFrames(30 + 5 * 60 + 10); // a third of the way up
    ASSERT_GT(Drop(), 0);
    ASSERT_LT(Drop(), 280);
    Tap("panelAlertAchievement");
    Tap("panelAlertAchievement");
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Drop(), 0);
    EXPECT_FALSE(alert()->gameObject()->activeSelf());
    EXPECT_TRUE(menu->IsAchievementPanelOpen());
}

TEST_F(AchievementAlertTest, EveryReachedLevelIsAlertedOnceAcrossScenes) {
    GlobalData::achievementDataList = std::make_shared<AchievementDataList>();
    GlobalData::achievementDataList->achievements.emplace();
    auto a = std::make_shared<AchievementItem>(item);
    a->AchievementLevels = {Level(1, true, "first", 1), Level(200, true, "second", 2),
                            Level(500, false, "third", 3)};
    GlobalData::achievementDataList->achievements->push_back(a);

    std::vector<std::string> shown;
    for (int call = 0; call < 4; ++call) {
        menu->lbAchievementUnlocked->text.clear();
        menu->CheckAchievementAlerts();
        if (alert()->gameObject()->activeSelf()) { // the alert's routine takes it out at once
            ASSERT_TRUE(RunUntil([this] { return !menu->lbAchievementUnlocked->text.empty(); }));
            shown.push_back(menu->lbAchievementUnlocked->text);
        }
        engine.RunFrames(30 + 5 * 60 + 40);
        PlayerPrefs::Reload(); // what a later scene reads
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainMenuSectionsTest, NewsCellsOpenTheirLinksAndShowTheirPicturesWhenTheyDownload) {
    File::WriteAllBytes(server.Path("news.png"), Png({10, 120, 200, 255}));
    menu->newsItems = {
        NewsItem{"One", "", "https://example.org/one", WebRequest::FileUrl(server.Path("news.png")), "Open"},
        NewsItem{"Two", "", "https://example.org/two", WebRequest::FileUrl(server.Path("missing.png")),
                 "Open"},
        NewsItem{"Three", "", "", "", "Open"},
    };
    Tap("btnNews");
    ASSERT_TRUE(RunUntil([this] {
        auto* cell = UiFind::FindObject(engine, "News0");
        return cell && cell->GetComponent<NewsItemDataSource>()->isLoadTexture;
    }));
    engine.RunFrames(5);
    auto source = [this](int i) {
        return UiFind::FindObject(engine, "News" + std::to_string(i))->GetComponent<NewsItemDataSource>();
    };
    EXPECT_EQ(source(0)->imgThumb->sprite->texture()->width(), 8);
    EXPECT_FALSE(source(1)->isLoadTexture);
    EXPECT_EQ(source(1)->imgThumb->sprite, nullptr) << "a failed download keeps the placeholder";
    EXPECT_EQ(source(2)->itemIndex, 2);

    source(1)->btnOpen->onClick.Invoke();
    source(2)->btnOpen->onClick.Invoke(); // no link: nothing to open
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/two"});

    // Opening the section again keeps the cells it has.
    Tap("btnLibrary");
    Tap("btnNews");
    EXPECT_EQ(UiFind::FindObject(engine, "News0")->GetComponent<NewsItemDataSource>(), source(0));
}

} // namespace
