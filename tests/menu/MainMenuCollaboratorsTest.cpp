// The main menu's collaborators on their own, without a scene or its controller: the loading
// chain's snapshot and its one commit, the category loads, the top panel following the list, the
// category bar's centering and the My Arts filter.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalog/Clock.h"
#include "catalog/GameDataList.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineSlot.h"
#include "engine/routine/Task.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "menu/CatalogChain.h"
#include "menu/CategoryBar.h"
#include "menu/CategoryListLoader.h"
#include "menu/MyArtsSection.h"
#include "menu/SnapPagerController.h"
#include "menu/TopPanelFollower.h"
#include "menu/UICategoryItem.h"
#include "tests/engine/storage/TempFolder.h"
#include "tools/testserver/TestServer.h"

namespace {

std::string Picture(int id, int kind = GameData::ITEM_KIND_FREE_MEDIUM) {
    return "{\"itemID\":" + std::to_string(id) + ",\"itemKind\":" + std::to_string(kind) + "}";
}

std::shared_ptr<GameData> Record(int id, bool finished, int kind = GameData::ITEM_KIND_FREE_MEDIUM) {
    auto g = std::make_shared<GameData>();
    g->itemID = id;
    g->isFinished = finished;
    g->itemKind = kind;
    return g;
}

std::vector<int> IdsOf(const std::vector<std::shared_ptr<GameData>>& records) {
    std::vector<int> ids;
    for (const auto& r : records) {
        ids.push_back(r->itemID);
    }
    return ids;
}

// A catalog on the test content server, and routines stepped by a runner of the test's own.
class CatalogCollaborators : public ::testing::Test {
public: // the fault table reaches the fixture through a reference
    void SetUp() override {
        Application::persistentDataPath = data.path;
        PlayerPrefs::Reload();
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
        Clock::SetNow(Clock::LocalTime(2020, 3, 15, 12, 0, 0));
        Log::SetSink([](Log::Level, const std::string&) {});
        auto created = TestServer::Create(site.path);
        ASSERT_TRUE(created.ok());
        server = std::move(created.value());
        ServeCatalog();
        chain.categoryUrl = Url("categories.json");
        chain.dailyArtUrl = Url("daily.json");
        chain.topPageUrl = Url("pages.json");
        chain.musicListUrl = Url("music.json");
    }
    void ServeCatalog() const {
        Serve("categories.json", "{\"dataList\":[{\"title\":\"Animals\",\"categoryID\":11,\"requestUrl\":\"" +
                                     Url("cat11.json") + "\"}]}");
        Serve("daily.json", "{\"dataList\":[]}");
        Serve("pages.json", R"({"pages":[{"Title":"Spring","ItemID":3001,"ItemKind":1001,)"
                            R"("ActiveFrom":20200301,"ActiveEnd":20200331}]})");
        Serve("music.json", R"({"dataList":[{"id":"s2","title":"New song"}]})");
        Serve("cat11.json", "{\"dataList\":[" + Picture(1101) + "," + Picture(1102, 1004) + "]}");
        Serve("cat12.json", "{\"dataList\":[" + Picture(1201) + "]}");
    }
    void TearDown() override {
        runner.StopAll();
        server.reset();
        Log::SetSink(nullptr);
        Clock::UseSystemClock();
        GlobalData::ClearStores();
        GlobalGameState::RestoreStartValues();
    }

    void Serve(const std::string& name, const std::string& text) const {
        File::WriteAllText(site.Path(name), text);
    }
    std::string Url(const std::string& name) const { return server->GetUrl("/" + name); }

    // Runs the chain's catalog fetch to its end; false after 30 s.
    bool FetchCatalog() {
        catalog.reset();
        return Run(Await(chain.AsyncFetchCatalog(), catalog));
    }
    static Routine Await(Task<Result<CatalogSnapshot>> task, std::optional<Result<CatalogSnapshot>>& out) {
        out.emplace(co_await std::move(task));
    }
    // Steps the runner as the frame loop would until the routine has ended; false after 30 s.
    bool Run(Routine routine) {
        const RoutineRunner::Id id = runner.Start(std::move(routine));
        return RunUntil([&] { return !runner.IsRunning(id); });
    }
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            WebRequest::PumpAll();
            runner.StepAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The stores as a previous load left them.
    void FillStoresWithAnOldCatalog() {
        auto old = std::make_shared<Category>();
        old->categoryID = 99;
        GlobalData::ListCategory = {old};
        GlobalData::dailyDataList = std::make_shared<GameDataList>();
        GlobalData::dailyDataList->dataList.push_back(Record(7, false));
        GlobalData::pageItemDataList = std::make_shared<PageItemDataList>();
        GlobalData::musicDataList = std::make_shared<MusicItemDataList>();
    }
    void ExpectTheOldCatalog() const {
        ASSERT_EQ(GlobalData::ListCategory.size(), 1u);
        EXPECT_EQ(GlobalData::ListCategory[0]->categoryID, 99);
        ASSERT_TRUE(GlobalData::dailyDataList);
        EXPECT_EQ(IdsOf(GlobalData::dailyDataList->dataList), std::vector<int>{7});
    }

    TempFolder site;
    TempFolder data;
    std::unique_ptr<TestServer> server;
    RoutineRunner runner;
    CatalogChain chain;
    std::optional<Result<CatalogSnapshot>> catalog;
};

TEST_F(CatalogCollaborators, AChainThatFailsAtAnyStepLeavesEveryStoreAsItWas) {
    struct Case {
        const char* what;
        std::function<void(CatalogCollaborators&)> fault;
    };
    const std::vector<Case> cases = {
        {"categories answer 500",
         [](CatalogCollaborators& t) { t.server->AnswerStatus("/categories.json", 500); }},
        {"no categories", [](CatalogCollaborators& t) { t.Serve("categories.json", "{\"dataList\":[]}"); }},
        {"daily list is a page",
         [](CatalogCollaborators& t) { t.server->AnswerBody("/daily.json", "<html>"); }},
        {"every page out of its days",
         [](CatalogCollaborators& t) {
             t.Serve("pages.json", R"({"pages":[{"ItemID":1,"ActiveFrom":20200101,"ActiveEnd":20200131}]})");
         }},
        {"pages dropped", [](CatalogCollaborators& t) { t.server->Close("/pages.json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillStoresWithAnOldCatalog();
        c.fault(*this);
        ASSERT_TRUE(FetchCatalog());
        EXPECT_FALSE(catalog->ok());
        ExpectTheOldCatalog();
        server->ClearFaults();
        ServeCatalog();
    }
}

TEST_F(CatalogCollaborators, TheSnapshotReachesTheStoresOnlyWhenCommittedAndAFailedMusicListKeepsTheOldOne) {
    FillStoresWithAnOldCatalog();
    auto oldMusic = GlobalData::musicDataList;
    server->AnswerStatus("/music.json", 404);
    ASSERT_TRUE(FetchCatalog());
    ASSERT_TRUE(catalog->ok());
    ExpectTheOldCatalog(); // read and checked, not yet shown
    EXPECT_EQ(catalog->value().music, nullptr);

    CatalogChain::Commit(std::move(*catalog).value());
    ASSERT_EQ(GlobalData::ListCategory.size(), 1u);
    EXPECT_EQ(GlobalData::ListCategory[0]->categoryID, 11);
    ASSERT_TRUE(GlobalData::pageItemDataList);
    EXPECT_EQ(GlobalData::pageItemDataList->pages.size(), 1u);
    EXPECT_TRUE(GlobalData::dailyDataList && GlobalData::dailyDataList->dataList.empty());
    EXPECT_EQ(GlobalData::musicDataList, oldMusic);
}

// A bar of tens of thousands of tabs costs memory and frames and helps nobody: the list keeps its
// first MAX_CATEGORIES, in order, and says so in the log.
TEST_F(CatalogCollaborators, ACategoryListBeyondItsBoundKeepsItsFirstCategories) {
    std::string list = "{\"dataList\":[";
    for (size_t i = 0; i < CatalogChain::MAX_CATEGORIES + 50; ++i) {
        list += (i ? ",{" : "{") + std::string("\"title\":\"C\",\"categoryID\":") + std::to_string(i + 1) +
                ",\"requestUrl\":\"" + Url("cat11.json") + "\"}";
    }
    Serve("categories.json", list + "]}");
    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(FetchCatalog());
    Log::SetSink([](Log::Level, const std::string&) {});
    ASSERT_TRUE(catalog->ok());
    const auto& categories = catalog->value().categories;
    ASSERT_EQ(categories.size(), CatalogChain::MAX_CATEGORIES);
    EXPECT_EQ(categories.front()->categoryID, 1);
    EXPECT_EQ(categories.back()->categoryID, static_cast<int>(CatalogChain::MAX_CATEGORIES));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("250 categories") != std::string::npos;
    }));
}

// A server that sends its body ten bytes a second never stalls, so only a bound on the whole
// transfer ends it.
TEST_F(CatalogCollaborators, AMusicListThatDripsIsGivenUpAtItsBoundAndTheCatalogStillLoads) {
    httplib::Server drip;
    drip.Get("/music.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
            if (offset > 200) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            sink.write(" ", 1);
            return true;
        });
    });
    const int port = drip.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { drip.listen_after_bind(); });
    chain.musicListUrl = "http://127.0.0.1:" + std::to_string(port) + "/music.json";
    chain.musicListSeconds = 1;

    const auto start = std::chrono::steady_clock::now();
    const bool ended = FetchCatalog();
    const auto took = std::chrono::steady_clock::now() - start;
    drip.stop();
    serving.join();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(catalog->ok());
    EXPECT_EQ(catalog->value().music, nullptr);
    EXPECT_LT(took, std::chrono::seconds(15)) << "the drip would have taken 20 s";
}

// The controller runs its category loads in one slot, so a tab's load replaces the one before.
TEST_F(CatalogCollaborators, ACategoryLoadReplacedMidDownloadFillsNothingAndCachesNothing) {
    auto category = [this](int id) {
        auto c = std::make_shared<Category>();
        c->categoryID = id;
        c->requestUrl = Url("cat" + std::to_string(id) + ".json");
        return c;
    };
    CategoryListLoader loader;
    RoutineSlot slot(runner);
    std::vector<std::vector<int>> fills;
    auto fill = [&] { fills.push_back(IdsOf(GlobalData::ListGameData)); };

    server->Delay("/cat11.json", 300);
    slot.Start(loader.AsyncLoad(category(11), fill));
    slot.Start(loader.AsyncLoad(category(12), fill));
    ASSERT_TRUE(RunUntil([&] { return !slot.IsRunning(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // the first answer has come and gone
    ASSERT_TRUE(RunUntil([] { return WebRequest::GetActiveCount() == 0; }));
    EXPECT_EQ(fills, (std::vector<std::vector<int>>{{1201}}));
    EXPECT_FALSE(File::Exists(data.Path("data_11")));

    // Two loads of the first category: the download, with the kinds mapped, then the cache.
    server->ClearFaults();
    fills.clear();
    const int before = server->GetRequestCount("/cat11.json");
    for (int load = 0; load < 2; ++load) {
        GlobalData::ListGameData.clear();
        slot.Start(loader.AsyncLoad(category(11), fill));
        ASSERT_TRUE(RunUntil([&] { return !slot.IsRunning(); }));
        EXPECT_EQ(IdsOf(GlobalData::ListGameData), (std::vector<int>{1101, 1102}));
        EXPECT_EQ(GlobalData::ListGameData[1]->itemKind, GameData::ITEM_KIND_FREE_LARGE);
    }
    EXPECT_EQ(fills.size(), 2u);
    EXPECT_EQ(server->GetRequestCount("/cat11.json"), before + 1);
}

// The top panel over a list scrolled by hand: a table of scroll steps and where the panel stands.
TEST(TopPanelFollowerTest, ThePanelSlidesAtHalfTheListsSpeedAtMostItsHeightAndComesBackWithTheList) {
    Engine host;
    GameObject* object = host.CreateRoot("topPanel");
    auto* panel = object->AddComponent<RectTransform>();
    panel->SetLocalPosition({0, 100, 0});
    auto* pager = host.CreateRoot("pager")->AddComponent<SnapPagerController>();
    TopPanelFollower follower;
    follower.panel = panel;
    follower.pager = pager;
    follower.restPosition = {0, 100, 0};
    follower.hideHeight = 550;

    struct Step {
        float listY;     // the list's offset after the step
        float panelUp;   // how far above its resting place the panel stands then
        bool pagerRests; // the pager's automatic advance is paused
    };
    const std::vector<Step> steps = {
        {0.15f, 0, false},  // a list that settles a hair below its top: the panel stays in view
        {0, 0, false},      //
        {200, 100, false},  // down: half the list's move
        {600, 300, false},  //
        {2000, 550, false}, // no further than its height
        {2600, 550, true},  // out of sight, so the pager rests
        {700, 550, true},   // up, but the list is still far from its top
        {400, 400, true},   // within reach of the top: it comes with the list
        {0, 0, true},       // back in its place
        {-80, 0, false},    // at rest there: the pager turns again
        {0, 0, false},      // springing back to the top does not raise it over the list
    };
    float listY = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.listY);
        follower.OnScroll(s.listY - listY, s.listY);
        listY = s.listY;
        EXPECT_FLOAT_EQ(panel->localPosition().y - 100, s.panelUp);
        EXPECT_EQ(pager->suspendLayout, s.pagerRests);
    }
    follower.StandFor(5000);
    EXPECT_FLOAT_EQ(panel->localPosition().y - 100, 550);
}

// Five tabs 300 wide in a 1080 viewport: the strip is 1500 wide and may move 420 at most.
TEST(CategoryBarTest, ATabIsCenteredWithoutTheStripsEndsLeavingTheViewport) {
    Engine host;
    GameObject* viewport = UiBuild::Child(host.CreateRoot("Canvas"), "topCategoryList",
                                          {{0, 0}, {0.5f, 0.5f}, {540, 60}, {1080, 120}});
    GameObject* content = UiBuild::Child(viewport, "content", {{0, 0.5f}, {0, 0.5f}, {0, 0}, {1500, 120}});
    CategoryBar bar;
    bar.viewport = viewport->GetComponent<RectTransform>();
    bar.content = content->GetComponent<RectTransform>();
    bar.tabTemplate = [](GameObject& parent) {
        const float x = 150.0f + 300 * static_cast<float>(parent.children().size());
        GameObject* tab = UiBuild::Child(&parent, "tab", {{0, 0.5f}, {0.5f, 0.5f}, {x, 0}, {300, 100}});
        tab->AddComponent<UICategoryItem>();
        return tab;
    };
    std::vector<std::shared_ptr<Category>> categories;
    for (int i = 0; i < 5; ++i) {
        categories.push_back(std::make_shared<Category>());
    }
    bar.Build(categories, {});
    ASSERT_EQ(bar.TabCount(), 5);
    EXPECT_EQ(bar.TabAt(4)->itemIndex, 4);
    EXPECT_EQ(bar.TabAt(5), nullptr);

    const float startX = bar.content->localPosition().x;
    struct Case {
        int tab;
        float shift; // how far the strip moved left
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 210}, Case{3, 420}, Case{4, 420}}) {
        SCOPED_TRACE(c.tab);
        bar.CenterInViewport(bar.TabAt(c.tab));
        EXPECT_FLOAT_EQ(startX - bar.content->localPosition().x, c.shift);
    }
    bar.RemoveTabs();
    EXPECT_EQ(bar.TabCount(), 0);
}

TEST(MyArtsSectionTest, TheFilterKeepsTheWorksOfOneKindInOrderWithoutMonthHeaders) {
    GlobalData::myArtDataList = std::make_shared<GameDataList>();
    GlobalData::myArtDataList->dataList = {Record(1, true), Record(2, false),
                                           Record(0, true, GameData::ITEM_KIND_MONTH), Record(3, true)};
    std::vector<std::shared_ptr<GameData>> shown;
    MyArtsSection section(shown);
    section.Filter(true);
    EXPECT_EQ(IdsOf(shown), (std::vector<int>{1, 3}));
    section.Filter(false);
    EXPECT_EQ(IdsOf(shown), (std::vector<int>{2}));
    GlobalData::myArtDataList.reset();
    section.Filter(true);
    EXPECT_TRUE(shown.empty());
}

} // namespace
