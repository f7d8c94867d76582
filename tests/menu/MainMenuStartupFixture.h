// The fixture and helpers the MainMenuStartup suites share.
#pragma once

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

// Named, not anonymous: two test files share it; apart from the class of the same name in menu/.
namespace main_menu_startup_test {

// The fixture runs the real menu controller against a local content server, with the data folder,
// clock, month names and screen pinned. WriteCatalog puts the documents into the folder the server
// reads, and BuildEngine registers a scene whose builder wires the controller to their addresses.
// Tests then advance frames with RunUntil and ask LibraryShown, ErrorShown or Settled where the
// menu stands. SetUp and TearDown both reset the static stores, so one test's state does not reach
// the next. The pointers to scene objects are valid from BuildEngine on and change whenever scene
// 0 is built again.
constexpr int CATEGORY_A = 11;
// The ids also appear in file names: category 12 is served as cat12.json and cached as data_12.
// The document names are written out in WriteCatalog, so a changed id needs a change there as
// well.
constexpr int CATEGORY_B = 12;
// LibraryShown recognises the first category by this number, so it must differ from the 20
// pictures of the second category and the 46 records of the filtered daily list.
constexpr int PICTURES_A = 30;

// The title goes into the JSON unescaped, so it must not contain quotes or backslashes. Pictures
// of a category keep -1 for the date; the daily list passes real days.
inline std::string Picture(int id, int kind, int year = -1, int month = -1, int day = -1,
                           const std::string& title = "") {
    return "{\"itemID\":" + std::to_string(id) + ",\"itemKind\":" + std::to_string(kind) +
           ",\"year\":" + std::to_string(year) + ",\"month\":" + std::to_string(month) +
           ",\"day\":" + std::to_string(day) + ",\"title\":\"" + title + "\"}";
}

inline std::string ListOf(const std::vector<std::string>& records) {
    std::string text = "{\"dataList\":[";
    for (size_t i = 0; i < records.size(); ++i) {
        // The comma goes before each record but the first, so an empty vector gives a valid empty
        // list.
        text += (i ? "," : "") + records[i];
    }
    return text + "]}";
}

// The records of a picture list with ids first, first + 1, ...; the first three carry the old kinds.
inline std::string PictureList(int first, int count) {
    std::vector<std::string> records;
    // The controller is expected to turn these into free medium, free large and free medium while
    // loading; the test of the first start checks it.
    const int kinds[] = {1003, 1004, 1005};
    for (int i = 0; i < count; ++i) {
        records.push_back(Picture(first + i, i < 3 ? kinds[i] : GameData::ITEM_KIND_FREE_MEDIUM));
    }
    return ListOf(records);
}

// The daily list, newest first: March 2020 up to the 20th, then February.
inline std::string DailyList() {
    std::vector<std::string> records{Picture(0, GameData::ITEM_KIND_MONTH, 2020, 3, 1, "March")};
    // The list runs five days past the fixture's 15 March, so the daily filter has something to
    // drop.
    for (int day = 20; day >= 1; --day) {
        // The id tells the date: 2000 plus the day for March and 1900 plus the day for February,
        // so 2015 is the picture of 15 March.
        records.push_back(Picture(2000 + day, GameData::ITEM_KIND_FREE_MEDIUM, 2020, 3, day));
    }
    records.push_back(Picture(0, GameData::ITEM_KIND_MONTH, 2020, 2, 1, "February"));
    // February 2020 has 29 days, which the expected size of the filtered list counts on.
    for (int day = 29; day >= 1; --day) {
        records.push_back(Picture(1900 + day, GameData::ITEM_KIND_FREE_MEDIUM, 2020, 2, day));
    }
    return ListOf(records);
}

inline std::vector<int> IdsOf(const std::vector<std::shared_ptr<GameData>>& records) {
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
        // The same size as the layout, so one pixel is one layout unit unless a test sets another
        // resolution.
        Screen::SetResolution(1080, 1920);
        Screen::dpi = 420;
        // The folder is set before the settings are reloaded, so that they are read afresh with
        // this test's own folder in place.
        Application::persistentDataPath = data.path;
        PlayerPrefs::Reload();
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
        // Page titles such as "15\nMarch" contain the month name and must not depend on the
        // machine's language.
        Clock::SetMonthNames(MonthNames::English());
        Clock::SetNow(Clock::LocalTime(2020, 3, 15, 12, 0, 0));
        // The sink captures this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        Log::SetSink([this](Log::Level, const std::string& line) { lines.push_back(line); });
        auto created = TestServer::Create(site.path);
        // A fatal failure in SetUp makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(created.ok());
        server = std::move(created.value());
        // This comes after the server has started because categories.json contains addresses that
        // Url asks the server for.
        WriteCatalog();
    }
    void TearDown() override {
        // The collected log is printed for a failed test alone, which keeps passing runs quiet.
        if (HasFailure()) {
            for (const auto& line : lines) {
                std::fprintf(stderr, "log: %s\n", line.c_str());
            }
        }
        // The engine goes first, so the menu is gone before the server it talks to. The log sink
        // stays until both are down and can still take their last lines.
        engine.reset();
        server.reset();
        Log::SetSink(nullptr);
        // Clock, month names and stores are static and shared by the whole test process, so they
        // are handed back here.
        Clock::UseSystemClock();
        Clock::UseEnvironmentMonthNames();
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
    }

    // This overwrites the file in the served folder, which is how tests swap in a broken or a
    // longer document between two requests.
    void Serve(const std::string& name, const std::string& text) {
        File::WriteAllText(site.Path(name), text);
    }
    std::string Url(const std::string& name) const { return server->GetUrl("/" + name); }

    // Calling this again restores each document that a test replaced through Serve. Faults set on
    // the server itself are separate and need ClearFaults as well.
    void WriteCatalog() {
        Serve("ads.json",
              R"({"listAdConfig":[{"adProvider":"admob","adKind":1003,"adID":"r1","extraTag":""},)"
              R"({"adProvider":"colony","adKind":1003,"adID":"z1"}]})");
        Serve("display.json", R"({"fullBeforePlay":true,"fullAfterPlay":false})");
        // The picture lists are named by full address, since the controller follows requestUrl as
        // it stands in the document.
        Serve("categories.json",
              "{\"dataList\":[{\"title\":\"Animals\",\"categoryID\":" + std::to_string(CATEGORY_A) +
                  ",\"requestUrl\":\"" + Url("cat11.json") + "\"},{\"title\":\"Flowers\",\"categoryID\":" +
                  std::to_string(CATEGORY_B) + ",\"requestUrl\":\"" + Url("cat12.json") + "\"}]}");
        Serve("cat11.json", PictureList(1101, PICTURES_A));
        Serve("cat12.json", PictureList(1201, 20));
        Serve("daily.json", DailyList());
        // On 15 March the Spring page is within its days and January's is past them, so one of the
        // two must be filtered out.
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
        // Kept in a member because the scene builder runs again on each load of scene 0, including
        // the return from a picture. Whatever the function captures by reference must live that
        // long. BuildEngine passes an empty function and so drops an earlier one.
        adjustScene = std::move(adjust);
        // The assignment constructs the new engine before it destroys the old one, so a test that
        // builds twice resets engine beforehand.
        engine = std::make_unique<Engine>();
        events = std::make_unique<EventSystem>(*engine);
        // Web requests are pumped once per frame, so a test has to keep running frames for answers
        // to arrive.
        engine->AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
        engine->sceneManager.RegisterScene(0, [this](Engine& e) {
            BuildMenu(e);
            if (adjustScene) {
                // BuildMenu has already activated the menu, so this comes after Awake and can
                // change what is read from Start on, such as the addresses, but not what Awake has
                // used.
                adjustScene(*controller);
            }
        });
        engine->sceneManager.RegisterScene(1, [](Engine& e) { e.CreateRoot("Coloring"); });
        GameObject* services = engine->CreateRoot("Services");
        // The ad manager has to exist before the loading chain runs, because the chain fills its
        // listAdConfig.
        services->AddComponent<AdManager>();
        engine->sceneManager.LoadScene(0);
        // After this frame the scene stands and the loading has begun, so tests can use the
        // fixture's pointers and expect the progress dialog at once.
        engine->RunFrame();
    }

    // Each run assigns controller, list, content and dialogs anew. A copy of one of these pointers
    // taken before scene 0 was loaded again points to an object of the old scene.
    void BuildMenu(Engine& e) {
        GameObject* canvasObject = e.CreateRoot("Canvas");
        canvasObject->AddComponent<Canvas>();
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
        // Copied while the menu is still inactive, so wipePrefs has no effect if a test sets it
        // after BuildEngine.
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
        // Left and right anchors now lie on the parent's edges, so the content takes the full
        // width of the list although its own size is zero.
        content->anchorMax = {1, 1};
        scroll->content = content;
        list = contentObject->AddComponent<VerticalListViewController>();
        list->scrollRect = scroll;
        // Finished pictures stay in the list, so its length equals the full length of the
        // category, which LibraryShown compares.
        list->hideColoredSetting = [] { return false; };
        // Thumbnails go through WebRequest like the documents, so they too must be done before
        // LibraryShown sees no active request.
        list->requestImage = [](const std::string& url) { return WebRequest::Get(url); };
        controller->verticalListView = list;
        controller->listGameDataScrollRect = listObject->GetComponent<RectTransform>();

        // Tests rely on the height of 550: it is part of the expected list padding and the limit
        // to which the panel moves up when the list scrolls.
        GameObject* top = UiBuild::Child(menu, "topPanel", at({0.5f, 1}, {0, -275}, {1080, 550}));
        top->AddComponent<CanvasGroup>();
        controller->topPanel = top->GetComponent<RectTransform>();
        controller->snapPagerController = BuildSnapPager(*top, SnapPagerValues{}, nullptr);
        GameObject* bar = UiBuild::Child(top, "topCategoryList", at({0.5f, 0}, {0, 60}, {1080, 120}));
        GameObject* barContent =
            UiBuild::Child(bar, "topCategoryListContent", at({0, 0.5f}, {0, 0}, {1080, 120}));
        controller->topCategoryList = bar->GetComponent<RectTransform>();
        controller->topCategoryListContent = barContent->GetComponent<RectTransform>();
        // The controller calls this to make a category tab, so the children of the bar's content
        // count the tabs built.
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
        // The order matches the section index: 0 is the library and 1 the daily section in
        // GlobalGameState::selectedMenuIndex.
        const char* names[] = {"btnLibrary", "btnDaily", "btnMyArts", "btnNews", "btnSettings"};
        for (int i = 0; i < 5; ++i) {
            // Five buttons of 216 units fill the width of 1080, with their centres at 108, 324,
            // 540, 756 and 972.
            GameObject* button =
                UiBuild::Child(bottomMenu, names[i], at({0, 0.5f}, {108.0f + 216 * i, 0}, {216, 160}));
            button->AddComponent<BottomMenuItem>();
            button->AddComponent<Animator>();
            button->AddComponent<Image>();
            button->AddComponent<Button>();
        }
        // The first child is btnLibrary, so this has to come after the loop that creates the
        // buttons.
        controller->selectedBottomItem = bottomMenu->children().front().get();
        GameObject* indicator =
            UiBuild::Child(bottom, "bottomMenuIndicator", at({0.5f, 0.5f}, {0, 0}, {10, 10}));
        // The menu removes this object once loading is over. A test looks it up by its path in the
        // scene, so the names along that path must stay.
        controller->bottomMenuIndicator = indicator;

        for (const char* name : {"pnlSettings", "pnlNews", "pnlMyArtTitle"}) {
            GameObject* panel = UiBuild::Child(menu, name, at({0.5f, 1}, {0, -64}, {1080, 128}));
            panel->AddComponent<CanvasGroup>();
        }
        controller->pnlSettings = menu->Find("pnlSettings")->GetComponent<RectTransform>();
        controller->pnlNews = menu->Find("pnlNews")->GetComponent<RectTransform>();
        controller->pnlMyArtTitle = menu->Find("pnlMyArtTitle")->GetComponent<RectTransform>();
        // The panel waits off screen to the right: its centre is 1090 units from the middle, so
        // its left edge is at 550, ten units beyond the screen's edge at 540.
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
        // Activation runs Awake, so the addresses and panel references above have to be in place
        // by now.
        menu->SetActive(true);

        // The touch blocker and the dialogs come after the activation, so they are there for the
        // first frame but not yet during the menu's Awake.
        BuildPanelBlockTouch(*canvasObject);
        dialogs = BuildDialogLayer(*canvasObject);
    }

    // Frames until the condition holds. The server answers from its own threads, so the limit is
    // wall time, generous for a loaded machine, rather than a number of frames.
    bool RunUntil(const std::function<bool()>& condition) {
        // This uses the steady clock, so a Clock pinned by a test neither stops nor triggers the
        // limit.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            // The frame runs before the check, so a call costs at least one frame even if the
            // condition already holds.
            engine->RunFrame();
            if (condition()) {
                return true;
            }
            // A short pause leaves processor time for the server's threads instead of spinning
            // through empty frames.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // A timeout is reported by the return value alone, so callers wrap the call in
        // ASSERT_TRUE.
        return false;
    }

    bool IsOpen(GameObject* dialog) const {
        const auto& open = dialogs->GetOpenDialogs();
        return std::find(open.begin(), open.end(), dialog) != open.end();
    }
    bool ProgressShown() const { return IsOpen(dialogs->progressDialog->gameObject()); }
    bool ErrorShown() const { return IsOpen(dialogs->errorDialog->gameObject()); }
    // The text is empty while the dialog is closed, so one comparison checks both that the dialog
    // is open and what it says.
    std::string ErrorMessage() const { return ErrorShown() ? dialogs->errorDialog->lbMessage->text : ""; }
    // The library is on screen with the first category's pictures and nothing else is loading.
    bool LibraryShown() const {
        // The check goes by the number of records, not their ids: 0 before the load and 46 under
        // the daily tab both fail it. It also needs the progress dialog closed and no request
        // active, so a half-finished chain does not pass.
        return static_cast<int>(list->listGameData.size()) == PICTURES_A && !ProgressShown() &&
               WebRequest::GetActiveCount() == 0;
    }
    // This ends a wait on failure as well as success, so a broken start is reported at once
    // instead of after the full time limit. Tests must then check which of the two happened.
    bool Settled() const { return ErrorShown() || LibraryShown(); }

    void Retry() { dialogs->OnButtonRetryClicked(); }
    // Leaves for the coloring scene and comes back, as the picture's Back button does.
    void ReturnFromPicture() {
        // The frame between the two loads lets scene 1 take the menu's place before scene 0 is
        // asked for again. Afterwards the controller is a new one, and what it knows of the
        // earlier visit comes from static state and the data folder.
        engine->sceneManager.LoadScene(1);
        engine->RunFrame();
        engine->sceneManager.LoadScene(0);
        engine->RunFrame();
    }
    std::string DataFile(const std::string& name) const { return data.Path(name); }
    // A picture list is cached in the data folder under the category's id, as data_11 for the
    // first category.
    bool CategoryCached(int id) const { return File::Exists(DataFile("data_" + std::to_string(id))); }
    // Tests compare a count taken before a step with one taken after it, because the first start
    // has already made requests.
    int Requests(const std::string& name) const { return server->GetRequestCount("/" + name); }

    // Both folders are declared before the server and the engine. Members are destroyed in reverse
    // order, so the folders outlive whatever still reads from them.
    TempFolder site;
    TempFolder data;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EventSystem> events;
    // These four pointers are null until the scene is built and point to objects of that scene, so
    // they must not be used once engine has been reset.
    MainMenuController* controller = nullptr;
    VerticalListViewController* list = nullptr;
    RectTransform* content = nullptr;
    DialogManager* dialogs = nullptr;
    std::vector<std::string> lines;
    std::function<void(MainMenuController&)> adjustScene;
    bool wipePrefs = false;                        // the controller's developer switch
    std::map<std::string, std::string> redirected; // document -> the URL the controller asks instead
};

} // namespace main_menu_startup_test
