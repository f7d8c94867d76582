// The main menu from scene start to the library on screen: the loading chain against the test
// content server, its faults and retries, the category cache, the daily filter and the top pages,
// the trimming of old works and the two ways back from the coloring scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "catalog/Clock.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/BottomMenuItem.h"
#include "menu/MainMenuController.h"
#include "menu/SnapPagerBuilder.h"
#include "menu/SnapPagerController.h"
#include "menu/UICategoryItem.h"
#include "menu/VerticalListViewController.h"
#include "services/AdManager.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "services/ErrorDialogController.h"
#include "services/OverlayBuilder.h"
#include "services/PanelBlockTouchController.h"
#include "services/ProgressDialog.h"
#include "tests/engine/storage/TempFolder.h"
#include "tools/testserver/TestServer.h"
#include "view/GlobalConstant.h"

namespace {

// The ids turn up again in the documents' names (cat11.json, cat12.json) and in the cache files
// (data_11, data_12), so changing one here means changing the names in the tests too.
constexpr int CATEGORY_A = 11;
constexpr int CATEGORY_B = 12;
// LibraryShown recognises the first category by this count alone. The second category has 20
// records and the filtered daily list 46, so neither can pass for it; keep the three sizes apart
// when changing test data.
constexpr int PICTURES_A = 30;

// The title goes into the JSON text as it is, without escaping, so a quote or a backslash in it
// would break the document. A record without a date keeps -1 in its three date fields.
std::string Picture(int id, int kind, int year = -1, int month = -1, int day = -1,
                    const std::string& title = "") {
    return "{\"itemID\":" + std::to_string(id) + ",\"itemKind\":" + std::to_string(kind) +
           ",\"year\":" + std::to_string(year) + ",\"month\":" + std::to_string(month) +
           ",\"day\":" + std::to_string(day) + ",\"title\":\"" + title + "\"}";
}

std::string ListOf(const std::vector<std::string>& records) {
    std::string text = "{\"dataList\":[";
    for (size_t i = 0; i < records.size(); ++i) {
        // The comma goes before a record and is left out for the first, so no trailing comma
        // appears; an empty vector gives {"dataList":[]}.
        text += (i ? "," : "") + records[i];
    }
    return text + "]}";
}

// The records of a picture list with ids first, first + 1, ...; the first three carry the old kinds.
std::string PictureList(int first, int count) {
    std::vector<std::string> records;
    // FirstStartLoadsTheCatalogAndShowsTheFirstCategory checks how these three kinds come in, by
    // position: 1003 becomes the free medium kind, 1004 the free large kind and 1005 the free
    // medium kind again.
    const int kinds[] = {1003, 1004, 1005};
    for (int i = 0; i < count; ++i) {
        records.push_back(Picture(first + i, i < 3 ? kinds[i] : GameData::ITEM_KIND_FREE_MEDIUM));
    }
    return ListOf(records);
}

// The daily list, newest first: March 2020 up to the 20th, then February.
std::string DailyList() {
    // The month header takes index 0, so the newest picture that survives the filter is at index
    // 1. On 15 March the five days 20 to 16 drop out and index 1 holds 2015, which several tests
    // rely on.
    std::vector<std::string> records{Picture(0, GameData::ITEM_KIND_MONTH, 2020, 3, 1, "March")};
    for (int day = 20; day >= 1; --day) {
        records.push_back(Picture(2000 + day, GameData::ITEM_KIND_FREE_MEDIUM, 2020, 3, day));
    }
    records.push_back(Picture(0, GameData::ITEM_KIND_MONTH, 2020, 2, 1, "February"));
    // 2020 is a leap year, hence 29 days. The ids run from 1901 to 1929 here and from 2001 to 2020
    // for March, so an id tells both month and day without a clash.
    for (int day = 29; day >= 1; --day) {
        records.push_back(Picture(1900 + day, GameData::ITEM_KIND_FREE_MEDIUM, 2020, 2, day));
    }
    return ListOf(records);
}

// Used where two lists should hold the same pictures in the same order; comparing the vectors
// themselves would compare the pointers and ask for the same objects.
std::vector<int> IdsOf(const std::vector<std::shared_ptr<GameData>>& records) {
    std::vector<int> ids;
    for (const auto& r : records) {
        ids.push_back(r->itemID);
    }
    return ids;
}

// The catalog on the test content server, and the data folder of the app.
class MainMenuStartup : public ::testing::Test {
public: // the fault table's entries reach the fixture through a reference
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        Screen::dpi = 420;
        // The app's data goes to this test's own temporary folder, so cache files and settings of
        // one test cannot reach the next.
        Application::persistentDataPath = data.path;
        PlayerPrefs::Reload();
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
        Clock::SetMonthNames(MonthNames::English());
        // The expected results hang on this day: the daily list ends with picture 2015, the Spring
        // page is active and the January page is over. A test that needs another day sets the
        // clock again before it builds the engine.
        Clock::SetNow(Clock::LocalTime(2020, 3, 15, 12, 0, 0));
        Log::SetSink([this](Log::Level, const std::string& line) { lines.push_back(line); });
        auto created = TestServer::Create(site.path);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // server. WriteCatalog has to come after this point, because the category document
        // contains the server's own address.
        ASSERT_TRUE(created.ok());
        server = std::move(created.value());
        WriteCatalog();
    }
    void TearDown() override {
        // The log is kept in memory and printed for failed tests alone, which keeps a passing run
        // quiet.
        if (HasFailure()) {
            for (const auto& line : lines) {
                std::fprintf(stderr, "log: %s\n", line.c_str());
            }
        }
        // The engine goes before the server it downloads from. The log sink is taken away after
        // both, because it captures the fixture and must not outlive it, while the two may still
        // log as they are destroyed.
        engine.reset();
        server.reset();
        Log::SetSink(nullptr);
        // The clock, the month names and the stores are shared by the whole process, so what the
        // test set is undone here for whatever runs next.
        Clock::UseSystemClock();
        Clock::UseEnvironmentMonthNames();
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
    }

    // The server hands out the files of this folder, so overwriting one changes the answer to the
    // next request. Several tests change a document in mid-run this way.
    void Serve(const std::string& name, const std::string& text) {
        File::WriteAllText(site.Path(name), text);
    }
    // The name is given without a slash, while the server's own calls, such as AnswerStatus and
    // GetRequestCount, take the path with the slash in front.
    std::string Url(const std::string& name) const { return server->GetUrl("/" + name); }

    // Writes every document anew, so it also undoes a fault that was made by serving a bad body.
    // Faults set on the server itself stay until ClearFaults, which is why the tests call both.
    void WriteCatalog() {
        // The second placement leaves out extraTag on purpose of the data: the first start expects
        // both entries to arrive, so a missing field must not cost the record.
        Serve("ads.json",
              R"({"listAdConfig":[{"adProvider":"admob","adKind":1003,"adID":"r1","extraTag":""},)"
              R"({"adProvider":"colony","adKind":1003,"adID":"z1"}]})");
        Serve("display.json", R"({"fullBeforePlay":true,"fullAfterPlay":false})");
        // The two picture lists are reached through the requestUrl given here, so the text is put
        // together at run time with the address the server got.
        Serve("categories.json",
              "{\"dataList\":[{\"title\":\"Animals\",\"categoryID\":" + std::to_string(CATEGORY_A) +
                  ",\"requestUrl\":\"" + Url("cat11.json") + "\"},{\"title\":\"Flowers\",\"categoryID\":" +
                  std::to_string(CATEGORY_B) + ",\"requestUrl\":\"" + Url("cat12.json") + "\"}]}");
        Serve("cat11.json", PictureList(1101, PICTURES_A));
        Serve("cat12.json", PictureList(1201, 20));
        Serve("daily.json", DailyList());
        // The days are whole numbers in the form year, month, day. On 15 March 2020 the first page
        // is active, as 20200315 lies between 20200301 and 20200331, while the second ended on
        // 20200131.
        Serve("pages.json", R"({"pages":[{"Title":"Spring","ItemID":3001,"ItemKind":1001,)"
                            R"("ActiveFrom":20200301,"ActiveEnd":20200331},)"
                            R"({"Title":"January","ItemID":3002,"ItemKind":1001,)"
                            R"("ActiveFrom":20200101,"ActiveEnd":20200131}]})");
        Serve("music.json", R"({"dataList":[{"id":"s1","title":"Song"}]})");
    }

    // Scene 0 as far as the start-up touches it; scene 1 stands in for the coloring scene.
    void BuildEngine() { BuildEngineWith({}); }
    // adjust changes the scene values before the controller starts.
    void BuildEngineWith(std::function<void(MainMenuController&)> adjust) {
        // Kept in a member because the scene is built again whenever scene 0 loads, for instance
        // in ReturnFromPicture. The function therefore runs again then, and whatever it captures
        // by reference must still be alive.
        adjustScene = std::move(adjust);
        engine = std::make_unique<Engine>();
        events = std::make_unique<EventSystem>(*engine);
        // Web requests are pumped at the start of the frame, before Update, so answers reach the
        // game's code while the test runs frames. A test that only slept would wait in vain.
        engine->AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
        engine->sceneManager.RegisterScene(0, [this](Engine& e) {
            BuildMenu(e);
            // BuildMenu has already switched the menu on at this point, so the function can change
            // the addresses the controller reads later, but not a value that is used as the
            // controller wakes.
            if (adjustScene) {
                adjustScene(*controller);
            }
        });
        engine->sceneManager.RegisterScene(1, [](Engine& e) { e.CreateRoot("Coloring"); });
        // The ad manager exists before the menu scene loads, because the chain hands the
        // downloaded placements over to AdManager::instance.
        GameObject* services = engine->CreateRoot("Services");
        services->AddComponent<AdManager>();
        engine->sceneManager.LoadScene(0);
        // The frame lets the new scene come up, so that controller, list and dialogs can be used
        // as soon as this method returns.
        engine->RunFrame();
    }

    // Builds the whole menu by hand and points controller, list, content and dialogs at the new
    // objects. It runs for each load of scene 0, so a pointer a test copied before a reload must
    // not be used after it.
    void BuildMenu(Engine& e) {
        GameObject* canvasObject = e.CreateRoot("Canvas");
        canvasObject->AddComponent<Canvas>();
        // Gives both anchors the same point, so the child has a fixed size instead of stretching
        // with its parent.
        const auto at = [](Vector2 anchor, Vector2 position, Vector2 size) {
            return UiBuild::Placement{anchor, anchor, position, size};
        };
        GameObject* menu = UiBuild::Child(canvasObject, "MainMenu", at({0.5f, 0.5f}, {0, 0}, {1080, 1920}));
        menu->SetActive(false); // the scene values go in before Awake
        controller = menu->AddComponent<MainMenuController>();
        controller->adConfigUrl = Url("ads.json");
        controller->adDisplayConfig = Url("display.json");
        controller->categoryUrl = Url("categories.json");
        controller->dailyArtUrl = Url("daily.json");
        controller->topPageUrl = Url("pages.json");
        controller->musicListUrl = Url("music.json");
        // Copied from the fixture while the menu is still inactive. The adjust function would be
        // too late for this switch, since the wipe happens when the controller is created.
        controller->deletePrefs = wipePrefs;

        GameObject* listObject =
            UiBuild::Child(menu, "listGameDataScrollRect", at({0.5f, 0.5f}, {0, 0}, {1080, 1920}));
        listObject->AddComponent<CanvasGroup>();
        listObject->AddComponent<Image>();
        auto* scroll = listObject->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentObject =
            UiBuild::Child(listObject, "Content", {{0, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        content = contentObject->GetComponent<RectTransform>();
        // Replaces the anchor from the placement so that the content reaches the right edge of the
        // scroll rect as well; its height starts at zero and is left to the list.
        content->anchorMax = {1, 1};
        scroll->content = content;
        list = contentObject->AddComponent<VerticalListViewController>();
        list->scrollRect = scroll;
        // A fixed answer, so the number of pictures in the list does not depend on a saved
        // setting, even when a test marks a picture as finished.
        list->hideColoredSetting = [] { return false; };
        // Cell images go through the same WebRequest as the documents, so they count in
        // GetActiveCount and LibraryShown waits for them too.
        list->requestImage = [](const std::string& url) { return WebRequest::Get(url); };
        controller->verticalListView = list;
        controller->listGameDataScrollRect = listObject->GetComponent<RectTransform>();

        GameObject* top = UiBuild::Child(menu, "topPanel", at({0.5f, 1}, {0, -275}, {1080, 550}));
        top->AddComponent<CanvasGroup>();
        controller->topPanel = top->GetComponent<RectTransform>();
        controller->snapPagerController = BuildSnapPager(*top, SnapPagerValues{}, nullptr);
        GameObject* bar = UiBuild::Child(top, "topCategoryList", at({0.5f, 0}, {0, 60}, {1080, 120}));
        GameObject* barContent =
            UiBuild::Child(bar, "topCategoryListContent", at({0, 0.5f}, {0, 0}, {1080, 120}));
        controller->topCategoryList = bar->GetComponent<RectTransform>();
        controller->topCategoryListContent = barContent->GetComponent<RectTransform>();
        // Called with the bar's content as parent, so the tabs become its children. The tests
        // count those children to find tabs left over from an earlier build.
        controller->categoryItemTemplate = [](GameObject& parent) {
            GameObject* tab = UiBuild::Child(&parent, "Category", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {200, 100}});
            tab->AddComponent<UICategoryItem>();
            tab->AddComponent<Animator>();
            tab->AddComponent<Image>();
            tab->AddComponent<Button>();
            return tab;
        };

        GameObject* bottom = UiBuild::Child(menu, "pnlBottom", at({0.5f, 0}, {0, 80}, {1080, 160}));
        controller->pnlBottom = bottom->GetComponent<RectTransform>();
        GameObject* bottomMenu = UiBuild::Child(bottom, "bottomMenu", at({0.5f, 0.5f}, {0, 0}, {1080, 160}));
        controller->bottomMenu = bottomMenu->GetComponent<RectTransform>();
        const char* names[] = {"btnLibrary", "btnDaily", "btnMyArts", "btnNews", "btnSettings"};
        for (int i = 0; i < 5; ++i) {
            GameObject* button =
                UiBuild::Child(bottomMenu, names[i], at({0, 0.5f}, {108.0f + 216 * i, 0}, {216, 160}));
            button->AddComponent<BottomMenuItem>();
            button->AddComponent<Animator>();
            button->AddComponent<Image>();
            button->AddComponent<Button>();
        }
        // The first child is btnLibrary, which agrees with the start value 0 of selectedMenuIndex.
        controller->selectedBottomItem = bottomMenu->children().front().get();
        GameObject* indicator =
            UiBuild::Child(bottom, "bottomMenuIndicator", at({0.5f, 0.5f}, {0, 0}, {10, 10}));
        controller->bottomMenuIndicator = indicator;

        for (const char* name : {"pnlSettings", "pnlNews", "pnlMyArtTitle"}) {
            GameObject* panel = UiBuild::Child(menu, name, at({0.5f, 1}, {0, -64}, {1080, 128}));
            panel->AddComponent<CanvasGroup>();
        }
        // The panels are looked up by the names used in the loop above; a name changed in one
        // place alone gives a null pointer here.
        controller->pnlSettings = menu->Find("pnlSettings")->GetComponent<RectTransform>();
        controller->pnlNews = menu->Find("pnlNews")->GetComponent<RectTransform>();
        controller->pnlMyArtTitle = menu->Find("pnlMyArtTitle")->GetComponent<RectTransform>();
        GameObject* achievements =
            UiBuild::Child(menu, "panelAchievement", at({0.5f, 0.5f}, {1090, 0}, {1080, 1920}));
        controller->panelAchievement = achievements->GetComponent<RectTransform>();
        GameObject* title =
            UiBuild::Child(achievements, "panelAchievementTitle", at({0.5f, 1}, {0, -64}, {1080, 128}));
        controller->panelAchievementTitle = title->GetComponent<RectTransform>();
        GameObject* rows =
            UiBuild::Child(achievements, "listAchievementContent", at({0.5f, 1}, {0, 0}, {1080, 0}));
        rows->AddComponent<VerticalLayoutGroup>();
        controller->listAchievementContent = rows->GetComponent<RectTransform>();
        // Comes after the last reference is set, so the controller wakes with its complete set of
        // scene values.
        menu->SetActive(true);

        BuildPanelBlockTouch(*canvasObject);
        // Kept because the helpers that tell progress, error and message read the open dialogs
        // from here.
        dialogs = BuildDialogLayer(*canvasObject);
    }

    // Frames until the condition holds. The server answers from its own threads, so the limit is
    // wall time, generous for a loaded machine, rather than a number of frames.
    bool RunUntil(const std::function<bool()>& condition) {
        // Uses the steady clock, since the game's Clock is held at a fixed time by the tests and
        // would never reach a deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            // A frame runs before the condition is looked at, so the method advances the game at
            // least once even when the condition holds already. The result is false after a
            // timeout, which is why callers wrap it in ASSERT_TRUE.
            engine->RunFrame();
            if (condition()) {
                return true;
            }
            // The short sleep hands the processor to the server's threads instead of spinning
            // through empty frames.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }

    bool IsOpen(GameObject* dialog) const {
        const auto& open = dialogs->GetOpenDialogs();
        return std::find(open.begin(), open.end(), dialog) != open.end();
    }
    bool ProgressShown() const { return IsOpen(dialogs->progressDialog->gameObject()); }
    bool ErrorShown() const { return IsOpen(dialogs->errorDialog->gameObject()); }
    // Gives an empty text when no error dialog is open, so comparing it with "" also checks that
    // no error is shown.
    std::string ErrorMessage() const { return ErrorShown() ? dialogs->errorDialog->lbMessage->text : ""; }
    // The library is on screen with the first category's pictures and nothing else is loading.
    bool LibraryShown() const {
        // The record count is not enough by itself: the list may be filled while the progress
        // dialog or a download is still there. Going on then would let late answers change the
        // stores in the middle of the checks.
        return static_cast<int>(list->listGameData.size()) == PICTURES_A && !ProgressShown() &&
               WebRequest::GetActiveCount() == 0;
    }
    // The usual end of a wait. It also ends on an error, so a failed start is reported at once
    // with its message instead of after the full time limit; callers check afterwards which of the
    // two came true.
    bool Settled() const { return ErrorShown() || LibraryShown(); }

    // Calls the dialog's handler directly, so the tests do not depend on where the button lies on
    // screen.
    void Retry() { dialogs->OnButtonRetryClicked(); }
    // Leaves for the coloring scene and comes back, as the picture's Back button does.
    void ReturnFromPicture() {
        // The frame after each load makes the change of scene take effect, so the menu really goes
        // and is built anew. The section, category and picture index survive because they live in
        // GlobalGameState, not in the scene.
        engine->sceneManager.LoadScene(1);
        engine->RunFrame();
        engine->sceneManager.LoadScene(0);
        engine->RunFrame();
    }
    std::string DataFile(const std::string& name) const { return data.Path(name); }
    bool CategoryCached(int id) const { return File::Exists(DataFile("data_" + std::to_string(id))); }
    // A running count for the server, so tests note it first and compare the difference or wait
    // for it to rise.
    int Requests(const std::string& name) const { return server->GetRequestCount("/" + name); }

    // Members are destroyed in reverse order, so both folders, declared first, outlive the server
    // and the engine that use them.
    TempFolder site;
    TempFolder data;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EventSystem> events;
    // These four pointers own nothing. They are stale after engine.reset() and between leaving the
    // menu and its next build; BuildMenu sets them again.
    MainMenuController* controller = nullptr;
    VerticalListViewController* list = nullptr;
    RectTransform* content = nullptr;
    DialogManager* dialogs = nullptr;
    std::vector<std::string> lines;
    std::function<void(MainMenuController&)> adjustScene;
    bool wipePrefs = false;                        // the controller's developer switch
    std::map<std::string, std::string> redirected; // document -> the URL the controller asks instead
};

// Seeds the data folder as an earlier session would have left it, then follows one start on good
// documents through to the finished screen: catalog, daily list, pager, ads, curtain and the
// trimming of old works.
TEST_F(MainMenuStartup, FirstStartLoadsTheCatalogAndShowsTheFirstCategory) {
    // A finished picture, and twelve works of which the two oldest keep only their thumbnail.
    GlobalData::InitGlobalData();
    GameData finished;
    // 1102 is the second record of the first category and has the old kind 1004, so one picture
    // shows both the change of kind and the finished mark.
    finished.itemID = 1102;
    GlobalData::CacheNewGame(finished);
    const char* largeFiles[] = {"finished_", "getgoogle_", "image_", "getmicrosoft_"};
    // The work stored last counts as the most recent. Going down from 12 makes 501 the newest and
    // 512 the oldest, so 511 and 512 are the two beyond the limit of ten.
    for (int id = 12; id >= 1; --id) {
        auto work = std::make_shared<GameData>();
        work->itemID = 500 + id;
        GlobalData::CacheNewMyArt(work);
        for (const char* prefix : largeFiles) {
            File::WriteAllText(DataFile(prefix + std::to_string(500 + id)), "x");
        }
        File::WriteAllText(DataFile("thumb_" + std::to_string(500 + id)), "x");
    }
    // The values do not matter to the checks below, which ask whether the two keys are gone once
    // the menu is up.
    PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_THUMB, 77);
    PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, 1);
    // Empties the stores in memory after seeding, so the finished picture and the works have to
    // come back from the data folder, as in a real start.
    GlobalData::ClearStores();

    BuildEngine();
    EXPECT_TRUE(ProgressShown());
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    ASSERT_FALSE(ErrorShown()) << ErrorMessage();

    EXPECT_EQ(GlobalGameState::selectedMenuIndex, 0);
    EXPECT_EQ(GlobalGameState::selectedCategoryIndex, 0);
    EXPECT_EQ(GlobalGameState::dateOpenGame, "20200315");
    ASSERT_EQ(GlobalData::ListCategory.size(), 2u);
    ASSERT_EQ(GlobalData::ListGameData.size(), static_cast<size_t>(PICTURES_A));
    // Old kinds come in as the free kinds, finished or not; the finished set marks its pictures.
    EXPECT_EQ(GlobalData::ListGameData[0]->itemKind, GameData::ITEM_KIND_FREE_MEDIUM);
    EXPECT_EQ(GlobalData::ListGameData[1]->itemKind, GameData::ITEM_KIND_FREE_LARGE);
    EXPECT_TRUE(GlobalData::ListGameData[1]->isFinished);
    EXPECT_EQ(GlobalData::ListGameData[2]->itemKind, GameData::ITEM_KIND_FREE_MEDIUM);
    EXPECT_FALSE(GlobalData::ListGameData[0]->isFinished);
    // Both vectors hold shared pointers, so equality means that the list shows the very objects of
    // the store, in the same order.
    EXPECT_EQ(list->listGameData, GlobalData::ListGameData);
    EXPECT_EQ(list->paddingTop, 550 + MainMenuController::DEFAULT_PADDING_TOP);
    EXPECT_TRUE(list->enableScroll);
    EXPECT_EQ(list->verticalListViewDelegate, controller);
    // Only the category on screen was fetched; the second one gets its cache file when it is
    // opened, as ABadPictureListIsShownEmptyAndNeverCached shows.
    EXPECT_TRUE(CategoryCached(CATEGORY_A));
    EXPECT_FALSE(CategoryCached(CATEGORY_B));

    // The daily list ends today; today's picture leads the pager, January's page is gone.
    ASSERT_TRUE(GlobalData::dailyDataList);
    EXPECT_EQ(GlobalData::dailyDataList->dataList[1]->itemID, 2015);
    ASSERT_TRUE(GlobalData::pageItemDataList);
    const auto& pages = GlobalData::pageItemDataList->pages;
    // Two pages come out of two, but not the same two: January's page is taken away and the page
    // for today's picture is put in front of Spring.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->ItemID, 2015);
    EXPECT_EQ(pages[0]->Title, "15\nMarch");
    EXPECT_EQ(pages[1]->ItemID, 3001);
    EXPECT_EQ(controller->snapPagerController->pageItems.size(), 2u);
    ASSERT_TRUE(GlobalData::musicDataList);
    EXPECT_EQ(GlobalData::musicDataList->dataList.size(), 1u);
    ASSERT_TRUE(GlobalData::adDisplayConfig);
    EXPECT_TRUE(GlobalData::adDisplayConfig->fullBeforePlay);
    ASSERT_TRUE(AdManager::instance);
    ASSERT_EQ(AdManager::instance->listAdConfig.size(), 2u);
    EXPECT_EQ(AdManager::instance->listAdConfig[1].adProvider, "colony");
    EXPECT_TRUE(AdManager::instance->alreadyLoad);

    // The curtain lifts, the indicator goes, the redraw request is used up.
    engine->RunFrames(30);
    EXPECT_FALSE(PanelBlockTouchController::instance->IsBlocking());
    EXPECT_EQ(engine->Find("Canvas/MainMenu/pnlBottom/bottomMenuIndicator"), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_THUMB));
    EXPECT_FALSE(PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION));

    // Works beyond the ten most recent keep their thumbnail only.
    for (int id = 1; id <= 12; ++id) {
        const std::string key = std::to_string(500 + id);
        for (const char* prefix : largeFiles) {
            EXPECT_EQ(File::Exists(DataFile(prefix + key)), id <= 10) << prefix << key;
        }
        EXPECT_TRUE(File::Exists(DataFile("thumb_" + key))) << key;
    }
    ASSERT_TRUE(GlobalData::myArtDataList);
    // Trimming touches the large files alone: the two oldest works lose theirs but keep their
    // entry in the list and their thumbnail.
    EXPECT_EQ(GlobalData::myArtDataList->dataList.size(), 12u);
}

// Each document of the chain broken in turn: the right dialog (or none, where the chain goes on),
// then "Retry" once the fault is gone.
TEST_F(MainMenuStartup, EachFailingStepShowsItsErrorAndRetryRecovers) {
    auto closed = TestServer::Create(site.path);
    ASSERT_TRUE(closed.ok());
    // The second server exists to obtain an address and is stopped at once, so nothing listens
    // there and connections are refused. The base has no trailing slash; the "refused" fault adds
    // it.
    const std::string refusedBase = closed.value()->GetUrl("");
    closed.value()->Stop();

    // 10u << 20 is 10,485,760 bytes. The fixed seed gives the same bytes in each run, so a failure
    // can be repeated, and the opening brace set below makes the body begin like a JSON object.
    std::string junk(10u << 20, '\0');
    std::mt19937 random(7);
    for (char& c : junk) {
        c = static_cast<char>(random());
    }
    junk[0] = '{';

    // One way of breaking a document. apply gets the bare file name and changes the server, the
    // served file or the redirected address; it must run on a fresh catalog, since "truncated
    // json" halves whatever the file holds.
    struct Fault {
        const char* name;
        bool transport; // the request itself fails (no usable answer, or an error status)
        std::function<void(MainMenuStartup&, const std::string&)> apply;
    };
    const std::vector<Fault> faults = {
        {"refused", true,
         [&](MainMenuStartup& t, const std::string& doc) { t.redirected[doc] = refusedBase + "/" + doc; }},
        {"404", true,
         [](MainMenuStartup& t, const std::string& doc) { t.server->AnswerStatus("/" + doc, 404); }},
        {"500", true,
         [](MainMenuStartup& t, const std::string& doc) { t.server->AnswerStatus("/" + doc, 500); }},
        {"cut connection", true,
         [](MainMenuStartup& t, const std::string& doc) { t.server->Truncate("/" + doc); }},
        {"html", false,
         [](MainMenuStartup& t, const std::string& doc) {
             t.Serve(doc, "<!DOCTYPE html><html><body>Service unavailable</body></html>");
         }},
        {"truncated json", false,
         [](MainMenuStartup& t, const std::string& doc) {
             std::string text = File::ReadAllText(t.site.Path(doc));
             t.Serve(doc, text.substr(0, text.size() / 2));
         }},
        {"wrong types", false,
         [](MainMenuStartup& t, const std::string& doc) {
             // The text is valid JSON, so it passes the parser and fails at the types. It carries
             // a wrong value for each document's own key, which lets one body serve all five
             // steps.
             t.Serve(doc, R"({"dataList":{"a":1},"pages":"none","listAdConfig":7,"fullBeforePlay":"yes"})");
         }},
        {"empty list", false,
         [](MainMenuStartup& t, const std::string& doc) { t.Serve(doc, R"({"dataList":[],"pages":[]})"); }},
        {"junk 10 MB", false, [&](MainMenuStartup& t, const std::string& doc) { t.Serve(doc, junk); }},
    };
    // What the chain should do when this document is broken. The two flags and the fault's
    // transport flag together give the expected message.
    struct Step {
        const char* doc;
        bool ads;         // a failed request shows the ad error; a bad body is passed over
        bool emptyIsFine; // an empty list is a valid document
    };
    // The two ad documents put up with a bad body. Of the others, the daily list may be empty, but
    // an empty category or page list counts as an error.
    const std::vector<Step> steps = {
        {"ads.json", true, true},    {"display.json", true, true}, {"categories.json", false, false},
        {"daily.json", false, true}, {"pages.json", false, false},
    };

    for (const Step& step : steps) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(step.doc) + " / " + fault.name);
            // Each round starts like a fresh installation. Without the cleared stores and the
            // emptied folder, a category cached in an earlier round would still be there and spoil
            // the check that a failed start caches nothing.
            GlobalData::ClearStores();
            GlobalGameState::RestoreStartValues();
            std::filesystem::remove_all(data.path);
            std::filesystem::create_directories(data.path);
            PlayerPrefs::Reload();
            // The catalog is restored and the server's faults are cleared before the new fault is
            // applied; the other way round, the fault would be undone at once.
            WriteCatalog();
            server->ClearFaults();
            redirected.clear();
            fault.apply(*this, step.doc);
            const int before = Requests(step.doc);

            // BuildEngineWith creates the new engine before its assignment destroys the old one,
            // so without this reset two engines would exist side by side for a moment.
            engine.reset();
            BuildEngineWith([this](MainMenuController& c) {
                for (auto& [doc, url] : redirected) {
                    for (std::string* field : {&c.adConfigUrl, &c.adDisplayConfig, &c.categoryUrl,
                                               &c.dailyArtUrl, &c.topPageUrl}) {
                        // The document is recognised by the end of the address: a field ending in
                        // "/ads.json" belongs to ads.json. The map is empty for faults other than
                        // "refused", and then nothing changes.
                        if (field->ends_with("/" + doc)) {
                            *field = url;
                        }
                    }
                }
            });
            // An empty text means that no dialog is expected. For example, display.json with 404
            // gives the ad error, ads.json with html gives none, daily.json with an empty list
            // gives none and daily.json with html gives the game data error.
            std::string expected;
            if (step.ads) {
                expected = fault.transport ? GlobalConstant::ERROR_LOAD_AD_CONFIG : "";
            } else if (!(step.emptyIsFine && std::string(fault.name) == "empty list")) {
                expected = GlobalConstant::ERROR_LOAD_GAME_DATA;
            }
            // A failed ads.json is the one case where dialog and library appear together, so
            // Settled would end the wait too early, as soon as the dialog opens. A failed
            // display.json does stop the chain and is checked like the other errors below.
            const bool adListFailed = std::string(step.doc) == "ads.json" && fault.transport;
            // After a failed placement list the chain still goes on: the library loads under the dialog.
            ASSERT_TRUE(RunUntil([&] { return adListFailed ? ErrorShown() && LibraryShown() : Settled(); }));
            EXPECT_EQ(ErrorMessage(), expected);
            EXPECT_FALSE(ProgressShown());
            // A redirected document is asked for at the other address, so this server's count
            // would not move.
            if (!redirected.count(step.doc)) {
                EXPECT_GT(Requests(step.doc), before);
            }
            if (!expected.empty() && !adListFailed) {
                EXPECT_TRUE(list->listGameData.empty());
                EXPECT_FALSE(CategoryCached(CATEGORY_A));
                // Nothing built yet: the bar holds no tabs.
                EXPECT_EQ(controller->topCategoryListContent->gameObject()->children().size(), 0u);
            }
            // Without a dialog there is no "Retry" to press, so the round ends with the library on
            // screen.
            if (expected.empty()) {
                EXPECT_TRUE(LibraryShown());
                continue;
            }

            WriteCatalog();
            server->ClearFaults();
            for (auto& [doc, url] : redirected) {
                // "Retry" works on the live scene and does not run the adjust function again, so
                // the addresses are put right on the controller itself.
                for (std::string* field :
                     {&controller->adConfigUrl, &controller->adDisplayConfig, &controller->categoryUrl,
                      &controller->dailyArtUrl, &controller->topPageUrl}) {
                    if (*field == url) {
                        *field = Url(doc);
                    }
                }
            }
            Retry();
            // Checked without running a frame: "Retry" has to bring up the progress dialog at
            // once. It must also close the error dialog, or the wait below would end on the old
            // error.
            EXPECT_TRUE(ProgressShown());
            ASSERT_TRUE(RunUntil([&] { return Settled(); }));
            EXPECT_FALSE(ErrorShown()) << ErrorMessage();
            EXPECT_TRUE(LibraryShown());
            // A second build of the screen leaves nothing of the first behind.
            EXPECT_EQ(GlobalData::ListGameData.size(), static_cast<size_t>(PICTURES_A));
            // The catalog has two categories, so more than two children would be tabs kept from
            // the earlier build. This matters most for ads.json, where the library was already
            // built under the dialog before the retry.
            EXPECT_LE(controller->topCategoryListContent->gameObject()->children().size(), 2u);
            EXPECT_TRUE(CategoryCached(CATEGORY_A));
            if (step.ads) {
                // The placements have to be replaced, not added: a list that had grown with the
                // second load would hold more than two.
                EXPECT_EQ(AdManager::instance->listAdConfig.size(), 2u);
            }
        }
    }
}

// No network at the first start: the ad error, and "Retry" runs the chain from the ad settings.
TEST_F(MainMenuStartup, FirstStartWithoutNetworkOffersRetry) {
    auto closed = TestServer::Create(site.path);
    ASSERT_TRUE(closed.ok());
    const std::string offline = closed.value()->GetUrl("/");
    closed.value()->Stop();
    BuildEngineWith([&](MainMenuController& c) {
        for (std::string* url : {&c.adConfigUrl, &c.adDisplayConfig, &c.categoryUrl, &c.dailyArtUrl,
                                 &c.topPageUrl, &c.musicListUrl}) {
            *url = offline + url->substr(url->rfind('/') + 1);
        }
    });
    ASSERT_TRUE(RunUntil([&] { return ErrorShown(); }));
    EXPECT_EQ(ErrorMessage(), GlobalConstant::ERROR_LOAD_AD_CONFIG);
    // The error appears before the chain has come to rest, so this waits until no request is open
    // and the progress dialog is gone as well.
    ASSERT_TRUE(
        RunUntil([&] { return WebRequest::GetActiveCount() == 0 && ErrorShown() && !ProgressShown(); }));
    // The further frames show that nothing later replaces the first message or closes the dialog
    // while the player has not answered it.
    engine->RunFrames(60);
    EXPECT_EQ(ErrorMessage(), GlobalConstant::ERROR_LOAD_AD_CONFIG);
    EXPECT_TRUE(GlobalData::ListCategory.empty());

    for (std::string* url : {&controller->adConfigUrl, &controller->adDisplayConfig, &controller->categoryUrl,
                             &controller->dailyArtUrl, &controller->topPageUrl, &controller->musicListUrl}) {
        *url = Url(url->substr(url->rfind('/') + 1));
    }
    Retry();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    EXPECT_FALSE(ErrorShown()) << ErrorMessage();
    EXPECT_TRUE(LibraryShown());
    EXPECT_EQ(AdManager::instance->listAdConfig.size(), 2u);
}

// "Retry" on the ad error while the rest of the chain still runs starts the chain over once.
TEST_F(MainMenuStartup, RetryWhileTheChainStillRunsBuildsTheScreenOnce) {
    server->Close("/ads.json");
    // The delay holds the chain back at the categories, so it is still under way when "Retry" is
    // pressed; the check for a library not yet shown confirms this.
    server->Delay("/categories.json", 300);
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return ErrorShown(); }));
    ASSERT_FALSE(LibraryShown());
    server->ClearFaults();
    Retry();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    // Some more frames give a leftover of the first chain the chance to show itself, as doubled
    // pictures, categories, tabs or placements in the counts that follow.
    engine->RunFrames(5);
    EXPECT_FALSE(ErrorShown()) << ErrorMessage();
    EXPECT_TRUE(LibraryShown());
    EXPECT_EQ(GlobalData::ListGameData.size(), static_cast<size_t>(PICTURES_A));
    EXPECT_EQ(GlobalData::ListCategory.size(), 2u);
    EXPECT_LE(controller->topCategoryListContent->gameObject()->children().size(), 2u);
    EXPECT_EQ(AdManager::instance->listAdConfig.size(), 2u);
}

// A category's picture list fails silently: an empty list, no cache file; the next load that gets
// a good body shows and caches it.
TEST_F(MainMenuStartup, ABadPictureListIsShownEmptyAndNeverCached) {
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    ASSERT_TRUE(LibraryShown());
    // A shared pointer to the stored category, so changing requestUrl for the "refused" fault
    // changes what the controller will ask for.
    auto category = GlobalData::ListCategory[1];
    const std::string good = File::ReadAllText(site.Path("cat12.json"));
    // Faults in transport and in the body are mixed here, because they should look alike to the
    // player: no pictures, no dialog and no cache file.
    const std::vector<std::pair<const char*, std::function<void()>>> faults = {
        {"404", [&] { server->AnswerStatus("/cat12.json", 404); }},
        {"html", [&] { Serve("cat12.json", "<html><body>Bad gateway</body></html>"); }},
        {"truncated", [&] { Serve("cat12.json", good.substr(0, good.size() / 2)); }},
        {"wrong types", [&] { Serve("cat12.json", R"({"dataList":[{"itemID":"one"}]})"); }},
        {"empty", [&] { Serve("cat12.json", R"({"dataList":[]})"); }},
        {"refused", [&] { category->requestUrl = "http://127.0.0.1:1/cat12.json"; }},
    };
    for (const auto& [name, apply] : faults) {
        SCOPED_TRACE(name);
        apply();
        // Empties the screen and the store first, so pictures from an earlier load cannot be taken
        // for the result of this one.
        list->Clean();
        GlobalData::ListGameData.clear();
        controller->LoadGameDataForCategory(category);
        // A silent failure leaves neither a dialog nor a filled list to wait for, so the end of
        // the request is the signal. The two frames after it let the controller deal with the
        // answer.
        ASSERT_TRUE(RunUntil([&] { return WebRequest::GetActiveCount() == 0; }));
        engine->RunFrames(2);
        EXPECT_TRUE(list->listGameData.empty());
        EXPECT_FALSE(CategoryCached(CATEGORY_B));
        EXPECT_FALSE(ErrorShown());
        // Undoes each kind of fault, whichever was applied: the server's status, the served body
        // and the category's address.
        server->ClearFaults();
        Serve("cat12.json", good);
        category->requestUrl = Url("cat12.json");
    }
    controller->LoadGameDataForCategory(category);
    // 20 is the size of the second category, so this cannot be met by the first category's 30
    // pictures.
    ASSERT_TRUE(RunUntil([&] { return list->listGameData.size() == 20u; }));
    EXPECT_TRUE(CategoryCached(CATEGORY_B));
    // The unpacked cache must equal the served text exactly, so the file holds the body as it came
    // and not a list written out again.
    EXPECT_EQ(Util::ReadCompressFile(DataFile("data_12")), good);
}

// The cache of a category's picture list: used while younger than periodReloadData minutes and
// readable; anything else is downloaded again and the cache rewritten.
TEST_F(MainMenuStartup, CategoryCacheIsUsedWhileFreshAndReadable) {
    struct Case {
        const char* name;
        int ageMinutes;
        std::function<void(const std::string& path)> damage; // may be empty
        bool fromCache;
    };
    // The first two cases lie one minute on either side of the hour. The damaged ones are a minute
    // old, so their age would allow the cache and the content alone decides.
    const std::vector<Case> cases = {
        {"59 minutes", 59, {}, true},
        {"61 minutes", 61, {}, false},
        {"corrupt gzip", 1,
         [](const std::string& path) {
             // Half the file still begins like gzip but ends too early, so the damage shows only
             // while unpacking. The "not gzip" case is the opposite, a good list that was not
             // compressed, and "gzip of junk" unpacks well but is no JSON.
             auto bytes = File::ReadAllBytes(path);
             bytes.resize(bytes.size() / 2);
             File::WriteAllBytes(path, bytes);
         },
         false},
        {"not gzip", 1,
         [this](const std::string& path) { File::WriteAllText(path, PictureList(1101, PICTURES_A)); }, false},
        {"gzip of junk", 1,
         [](const std::string& path) { Util::WriteCompressFile(path, std::string("<html>")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
        std::filesystem::remove_all(data.path);
        std::filesystem::create_directories(data.path);
        PlayerPrefs::Reload();
        WriteCatalog();
        const auto loadedAt = Clock::LocalTime(2020, 3, 15, 12, 0, 0);
        // The case before moved the clock forward, so it goes back before the engine starts; the
        // age of the new cache file counts from this moment.
        Clock::SetNow(loadedAt);
        engine.reset();
        BuildEngine();
        ASSERT_TRUE(RunUntil([&] { return Settled(); }));
        ASSERT_TRUE(LibraryShown());
        const std::string cacheFile = DataFile("data_" + std::to_string(CATEGORY_A));
        ASSERT_TRUE(File::Exists(cacheFile));

        // The server's list has grown since: the count tells which copy the list shows.
        Serve("cat11.json", PictureList(1101, PICTURES_A + 5));
        if (c.damage) {
            c.damage(cacheFile);
        }
        // Moved after the library has loaded, so only the cache grows older; at no more than 61
        // minutes past noon it is still the same day.
        Clock::SetNow(loadedAt + std::chrono::minutes(c.ageMinutes));
        const int before = Requests("cat11.json");
        list->Clean();
        GlobalData::ListGameData.clear();
        controller->LoadGameDataForCategory(GlobalData::ListCategory[0]);
        ASSERT_TRUE(RunUntil([&] { return !list->listGameData.empty(); }));
        EXPECT_EQ(list->listGameData.size(), static_cast<size_t>(c.fromCache ? PICTURES_A : PICTURES_A + 5));
        // The count of requests backs up the count of pictures: no request when the cache is used,
        // exactly one otherwise.
        EXPECT_EQ(Requests("cat11.json"), before + (c.fromCache ? 0 : 1));
        if (!c.fromCache) {
            EXPECT_EQ(Util::ReadCompressFile(cacheFile), PictureList(1101, PICTURES_A + 5));
        }
    }
}

// The daily filter around 15 March 2020 and across a month and a year boundary.
TEST_F(MainMenuStartup, DailyFilterDropsTheFutureAndMarksFinishedPictures) {
    GlobalData::InitGlobalData();
    GameData done;
    // Of the ids below, 14 occurs in the first case alone, so the mark is expected there once and
    // nowhere in the other cases.
    done.itemID = 14;
    GlobalData::CacheNewGame(done);
    struct Record {
        int id, kind, year, month, day;
    };
    constexpr int MONTH = GameData::ITEM_KIND_MONTH;
    constexpr int PIC = GameData::ITEM_KIND_FREE_MEDIUM;
    // A day, the records before the filter and the ids that should remain, in their original
    // order.
    struct Case {
        const char* name;
        int year, month, day;
        std::vector<Record> records;
        std::vector<int> kept;
    };
    // A header counts by its month, a picture by its full date. On 15 March the header dated the
    // 20th stays while picture 16 goes. On 1 February picture 131 of 31 January stays although 31
    // is greater than 1. On 31 December 2019 picture 101 of 1 January goes although its month is
    // smaller. On 1 January 2020 picture 1231 stays, and 9999, the same day a year later, goes.
    const std::vector<Case> cases = {
        {"15 March 2020",
         2020,
         3,
         15,
         {{1004, MONTH, 2020, 4, 1},
          {1003, MONTH, 2020, 3, 20},
          {16, PIC, 2020, 3, 16},
          {15, PIC, 2020, 3, 15},
          {14, PIC, 2020, 3, 14}},
         {1003, 15, 14}},
        {"first of a month",
         2020,
         2,
         1,
         {{1003, MONTH, 2020, 3, 1},
          {1002, MONTH, 2020, 2, 1},
          {2, PIC, 2020, 2, 2},
          {1, PIC, 2020, 2, 1},
          {131, PIC, 2020, 1, 31}},
         {1002, 1, 131}},
        {"last day of a year",
         2019,
         12,
         31,
         {{1001, MONTH, 2020, 1, 1},
          {101, PIC, 2020, 1, 1},
          {1231, PIC, 2019, 12, 31},
          {1212, MONTH, 2019, 12, 1}},
         {1231, 1212}},
        {"first day of a year",
         2020,
         1,
         1,
         {{1002, MONTH, 2020, 2, 1},
          {102, PIC, 2020, 1, 2},
          {101, PIC, 2020, 1, 1},
          {1001, MONTH, 2020, 1, 1},
          {1231, PIC, 2019, 12, 31},
          {9999, PIC, 2021, 1, 1}},
         {101, 1001, 1231}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last second of the day: a picture for the next day must not slip in early because of
        // the time.
        Clock::SetNow(Clock::LocalTime(c.year, c.month, c.day, 23, 59, 59));
        std::vector<std::shared_ptr<GameData>> records;
        for (const Record& r : c.records) {
            auto g = std::make_shared<GameData>();
            g->itemID = r.id;
            g->itemKind = r.kind;
            g->year = r.year;
            g->month = r.month;
            g->day = r.day;
            records.push_back(g);
        }
        MainMenuController::FilterDaily(records);
        // FilterDaily works on the vector it is given, removing records and setting isFinished on
        // those that stay.
        EXPECT_EQ(IdsOf(records), c.kept);
        for (const auto& r : records) {
            EXPECT_EQ(r->isFinished, r->itemID == 14) << r->itemID;
        }
    }
}

// Pages are shown from their first to their last day inclusive; today's daily picture leads them.
TEST_F(MainMenuStartup, TopPagesFollowTheirDaysAndTodaysPictureLeads) {
    // A bare engine without the menu's panels is enough, because ProcessTopPages is called
    // directly and no frame is run.
    Engine host;
    MainMenuController* c = host.CreateRoot("MainMenu")->AddComponent<MainMenuController>();
    auto page = [](int id, int from, int end) {
        auto p = std::make_shared<PageItem>();
        p->ItemID = id;
        p->ActiveFrom = from;
        p->ActiveEnd = end;
        return p;
    };
    struct Window {
        int year, month, day;
        std::vector<int> shown;
    };
    // The days stand just before, on and just after the ends of both ranges. Page 2 runs from 31
    // December 2019 to 1 January 2020, so it also crosses the year.
    const std::vector<Window> windows = {
        {2020, 2, 29, {}},  {2020, 3, 1, {1}},   {2020, 3, 31, {1}}, {2020, 4, 1, {}},
        {2019, 12, 30, {}}, {2019, 12, 31, {2}}, {2020, 1, 1, {2}},  {2020, 1, 2, {}},
    };
    // Without a daily list no page is put in front, so the ids are those of the date check alone.
    GlobalData::dailyDataList.reset();
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.year) + "-" + std::to_string(w.month) + "-" + std::to_string(w.day));
        // One second after midnight, so a page must already be there on its first day and already
        // be gone on the day after its last.
        Clock::SetNow(Clock::LocalTime(w.year, w.month, w.day, 0, 0, 1));
        PageItemDataList pages;
        // ProcessTopPages changes the list it gets, so each round starts from new pages.
        pages.pages = {page(1, 20200301, 20200331), page(2, 20191231, 20200101)};
        c->ProcessTopPages(pages);
        std::vector<int> ids;
        for (const auto& p : pages.pages) {
            ids.push_back(p->ItemID);
        }
        EXPECT_EQ(ids, w.shown);
    }

    // The daily picture and the subtitle its page should carry; an empty subTitle stands for no
    // page at all, and the loop branches on it.
    struct Daily {
        const char* name;
        int day;           // of the first picture, March 2020
        std::string title; // of that picture
        std::string subTitle;
    };
    const std::vector<Daily> dailies = {
        {"no title", 5, "", "Color daily image now!"},
        {"titled", 5, "Tulips", "Tulips"},
        {"yesterday's", 4, "", ""},
    };
    Clock::SetNow(Clock::LocalTime(2020, 3, 5, 9, 30, 0));
    for (const Daily& d : dailies) {
        SCOPED_TRACE(d.name);
        // The header comes first and also carries 5 March. The picture to lead the pager is the
        // record after it, so a header with today's date must not be taken for it.
        auto header = std::make_shared<GameData>();
        header->itemKind = GameData::ITEM_KIND_MONTH;
        header->year = 2020;
        header->month = 3;
        header->day = 5;
        auto picture = std::make_shared<GameData>();
        picture->itemID = 42;
        picture->itemKind = GameData::ITEM_KIND_FREE_MEDIUM;
        picture->year = 2020;
        picture->month = 3;
        picture->day = d.day;
        picture->title = d.title;
        // One different letter for each address, so the joined text "impt" checked below shows in
        // a single comparison that none of the four was swapped or lost.
        picture->imageUrl = "i";
        picture->mapUrl = "m";
        picture->pieceUrl = "p";
        picture->thumbUrl = "t";
        picture->hintFree = 3;
        GlobalData::dailyDataList = std::make_shared<GameDataList>();
        GlobalData::dailyDataList->dataList = {header, picture};
        PageItemDataList pages;
        pages.pages = {page(1, 20200301, 20200331)};
        c->ProcessTopPages(pages);
        if (d.subTitle.empty()) {
            ASSERT_EQ(pages.pages.size(), 1u);
            EXPECT_EQ(pages.pages[0]->ItemID, 1);
            continue;
        }
        ASSERT_EQ(pages.pages.size(), 2u);
        const PageItem& first = *pages.pages[0];
        EXPECT_EQ(first.Action, "PLAY");
        // The day is written with two digits, so the fifth gives "05", and the month name comes
        // from the English names set in SetUp.
        EXPECT_EQ(first.Title, "05\nMarch");
        EXPECT_EQ(first.SubTitle, d.subTitle);
        EXPECT_EQ(first.ItemKind, PageItem::PAGE_ITEM_KIND_GAME_DATA);
        // The page lives for one day: the fifth of March 2020 written as one number, 20200305, is
        // both its first and its last day.
        EXPECT_EQ(first.ActiveFrom, 20200305);
        EXPECT_EQ(first.ActiveEnd, 20200305);
        EXPECT_EQ(first.ItemID, 42);
        EXPECT_EQ(first.HintFree, 3);
        EXPECT_EQ(first.ImageUrl + first.MapUrl + first.PieceUrl + first.ThumbUrl, "impt");
        EXPECT_EQ(first.RequestUrl, "");
        EXPECT_EQ(pages.pages[1]->ItemID, 1);
    }
    // The daily list is shared by the process, so the made-up one is dropped again.
    GlobalData::dailyDataList.reset();
}

// Back from a picture on the same day: no download, the section and the played picture again.
TEST_F(MainMenuStartup, SameDayReturnReopensTheListAtThePlayedPicture) {
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    ASSERT_TRUE(LibraryShown());
    struct Case {
        const char* name;
        int section;
        int index;
        bool scrolled; // opened at the picture rather than at the top
    };
    // The library holds 30 records and the filtered daily list 46, so 20 and 25 are real
    // positions. -1 means that no picture was played and 500 lies past the end; both should open
    // the list at the top, without an error.
    const std::vector<Case> cases = {
        {"library picture", 0, 20, true},
        {"daily picture", 1, 25, true},
        {"no picture", 0, -1, false},
        {"index past the end", 1, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sum of three counts is enough: it stays equal only if none of the three documents
        // was asked for again.
        const int requests = Requests("categories.json") + Requests("daily.json") + Requests("cat11.json");
        // The state is set by hand to what opening a picture from this section would have left
        // behind. The redraw keys are set in each round, because the return before used them up.
        GlobalGameState::selectedMenuIndex = c.section;
        GlobalGameState::selectedGameItemIndex = c.index;
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_THUMB, 9);
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, 1);
        ReturnFromPicture();
        // Taken after the return, so the comparison uses the stores as the new menu sees them.
        const auto& expected =
            c.section == 0 ? GlobalData::ListGameData : GlobalData::dailyDataList->dataList;
        ASSERT_TRUE(RunUntil([&] { return list->listGameData == expected && !ProgressShown(); }));
        engine->RunFrames(30);
        EXPECT_EQ(list->listGameData, expected);
        EXPECT_EQ(list->enableHideColored, c.section == 0);
        EXPECT_TRUE(list->enableScroll);
        // A position above zero means that the content has been moved up, that is, the list is
        // scrolled down.
        EXPECT_EQ(content->anchoredPosition.y > 0, c.scrolled) << content->anchoredPosition.y;
        if (c.scrolled) {
            EXPECT_NE(list->GetCell(c.index), nullptr);
        }
        if (c.section == 0 && controller->topPanel) { // where scrolling there would have left it
            // The panel moves up with the content, but by no more than its own height of 550: 200
            // units of scrolling put it at start + 200, and 2000 units at start + 550.
            EXPECT_FLOAT_EQ(controller->topPanel->localPosition().y,
                            controller->topPanelStartPosition.y +
                                std::min(content->anchoredPosition.y, 550.0f));
        }
        EXPECT_EQ(Requests("categories.json") + Requests("daily.json") + Requests("cat11.json"), requests);
        EXPECT_FALSE(PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_THUMB));
        EXPECT_FALSE(PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION));
        EXPECT_EQ(GlobalGameState::selectedMenuIndex, c.section);
        EXPECT_EQ(controller->snapPagerController->pageItems.size(), 2u);
        EXPECT_FALSE(PanelBlockTouchController::instance->IsBlocking());
    }

    // A picture opened from the pager before its category had loaded: the category loads on the
    // way back instead of leaving the library empty.
    GlobalData::ListGameData.clear();
    GlobalGameState::selectedMenuIndex = 0;
    GlobalGameState::selectedGameItemIndex = -1;
    ReturnFromPicture();
    ASSERT_TRUE(RunUntil([&] { return !list->listGameData.empty() && !ProgressShown(); }));
    EXPECT_EQ(list->listGameData, GlobalData::ListGameData);
}

// Back from a picture after midnight: the whole catalog again, the library with its first category.
TEST_F(MainMenuStartup, ReturnAfterMidnightReloadsAndShowsTheFirstCategory) {
    // Two minutes before midnight. The return is at 0:02, so four minutes are enough and it is the
    // change of date that counts, not the time passed.
    Clock::SetNow(Clock::LocalTime(2020, 3, 15, 23, 58, 0));
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    ASSERT_TRUE(LibraryShown());
    EXPECT_EQ(GlobalData::dailyDataList->dataList[1]->itemID, 2015);
    const int categoryRequests = Requests("categories.json");

    // Section, category and picture are all moved away from their start values, so the checks
    // below show that the new day puts them back to 0, 0 and -1.
    GlobalGameState::selectedMenuIndex = 1;
    GlobalGameState::selectedCategoryIndex = 1;
    GlobalGameState::selectedGameItemIndex = 7;
    Clock::SetNow(Clock::LocalTime(2020, 3, 16, 0, 2, 0));
    ReturnFromPicture();
    // Settled alone is not enough here: the old pictures are still in the stores, so the wait also
    // asks for a new request for the categories as proof that the reload has begun.
    ASSERT_TRUE(RunUntil([&] { return Requests("categories.json") > categoryRequests && Settled(); }));
    EXPECT_FALSE(ErrorShown()) << ErrorMessage();
    EXPECT_TRUE(LibraryShown());
    EXPECT_EQ(GlobalGameState::dateOpenGame, "20200316");
    EXPECT_EQ(GlobalGameState::selectedMenuIndex, 0);
    EXPECT_EQ(GlobalGameState::selectedCategoryIndex, 0);
    EXPECT_EQ(GlobalGameState::selectedGameItemIndex, -1);
    EXPECT_EQ(IdsOf(list->listGameData), IdsOf(GlobalData::ListGameData));
    EXPECT_EQ(GlobalData::ListGameData.front()->itemID, 1101);
    EXPECT_EQ(content->anchoredPosition.y, 0);
    // The new day's picture is in the daily list and leads the pager.
    EXPECT_EQ(GlobalData::dailyDataList->dataList[1]->itemID, 2016);
    EXPECT_EQ(GlobalData::pageItemDataList->pages.front()->Title, "16\nMarch");
    EXPECT_LE(controller->topCategoryListContent->gameObject()->children().size(), 2u);
}

// The bands outside the safe area, in layout units, are added to the panels at the screen's edges.
TEST_F(MainMenuStartup, SafeAreaInsetsGrowThePanelsAtTheEdges) {
    Screen::SetResolution(1440, 2560);
    // The rectangle starts 48 px above the bottom and is 2416 px high, which leaves 96 px at the
    // top. It is set before the engine is built, because the panels grow while the menu starts.
    Screen::safeArea = Rect(0, 48, 1440, 2560 - 48 - 96); // 96 px at the top, 48 at the bottom
    BuildEngine();
    engine->RunFrame();
    // The screen is 1440 px wide for a layout of 1080 units, so one unit is 4/3 px: 96 px become
    // 72 units and 48 px become 36.
    EXPECT_FLOAT_EQ(controller->topPaddingSafeArea, 72);
    EXPECT_FLOAT_EQ(controller->bottomPaddingSafeArea, 36);
    EXPECT_FLOAT_EQ(controller->topPanel->rect().height, 550 + 72);
    EXPECT_FLOAT_EQ(controller->pnlBottom->rect().height, 160 + 36);
    EXPECT_FLOAT_EQ(controller->pnlMyArtTitle->rect().height, 128 + 72);
    EXPECT_FLOAT_EQ(controller->panelAchievementTitle->rect().height, 128 + 72);
    EXPECT_FLOAT_EQ(
        controller->listAchievementContent->gameObject()->GetComponent<VerticalLayoutGroup>()->padding.top,
        72);
    // The start position must be taken after the panel has grown, since scrolling moves the panel
    // relative to it.
    EXPECT_EQ(controller->topPanelStartPosition.y, controller->topPanel->localPosition().y);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    // The first row of pictures has to clear the grown panel: its 622 units plus the default
    // padding.
    EXPECT_EQ(list->paddingTop, 550 + 72 + MainMenuController::DEFAULT_PADDING_TOP);
}

// The daily section opened without a daily list loads its own, silently empty when that fails.
TEST_F(MainMenuStartup, DailySectionLoadsItsOwnListQuietly) {
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    ASSERT_TRUE(LibraryShown());
    struct Case {
        const char* name;
        std::function<void()> fault; // may be empty
        size_t shown;                // records of the daily list after the filter
    };
    const std::vector<Case> cases = {
        {"good list", {}, 1 + 15 + 1 + 29},
        {"500", [&] { server->AnswerStatus("/daily.json", 500); }, 0},
        {"html", [&] { Serve("daily.json", "<html></html>"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearFaults();
        WriteCatalog();
        if (c.fault) {
            c.fault();
        }
        GlobalData::dailyDataList.reset();
        GlobalGameState::selectedMenuIndex = 1;
        // The routine is started directly, so the chain does not run and the rest of the catalog
        // stays as it is.
        controller->StartRoutine(controller->AsyncLoadDailyItem());
        // After a failure the store also gets a list, an empty one, so a pointer that is no longer
        // null marks the end for good and bad answers alike.
        ASSERT_TRUE(RunUntil([&] { return GlobalData::dailyDataList && WebRequest::GetActiveCount() == 0; }));
        engine->RunFrames(2);
        EXPECT_EQ(GlobalData::dailyDataList->dataList.size(), c.shown);
        // The library's pictures never stay under the daily tab.
        EXPECT_EQ(list->listGameData, GlobalData::dailyDataList->dataList);
        EXPECT_FALSE(ErrorShown());
    }
}

// The developer switch wipes the settings store when the controller is created.
TEST_F(MainMenuStartup, DeletePrefsWipesTheSettingsStore) {
    PlayerPrefs::SetString("some_key", "kept?");
    // Set before the engine is built, because BuildMenu copies the switch to the controller while
    // the menu is inactive.
    wipePrefs = true;
    BuildEngine();
    EXPECT_FALSE(PlayerPrefs::HasKey("some_key"));
}

// Escape goes to the dialogs first: the progress and error dialogs stay, the scene survives.
TEST_F(MainMenuStartup, BackKeyLeavesTheStartUpDialogsInPlace) {
    server->AnswerStatus("/categories.json", 500);
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return ErrorShown(); }));
    // Input phase hooks run within the frame, so the key is pressed for that frame's own handling.
    // Old keys are cleared first, and the hook is removed afterwards, or Back would be pressed
    // again in each later frame.
    auto hook = engine->AddFrameHook(FramePhase::Input, [] {
        Input::ClearKeys();
        Input::PressKey(KeyCode::Back, false);
    });
    engine->RunFrame();
    engine->RemoveFrameHook(hook);
    Input::ClearKeys();
    EXPECT_EQ(ErrorMessage(), GlobalConstant::ERROR_LOAD_GAME_DATA);
    // The same controller is still the current one, so Back has neither left the scene nor loaded
    // it again.
    EXPECT_EQ(MainMenuController::instance, controller);
}

} // namespace
