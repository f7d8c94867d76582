// The main menu from scene start to the library on screen: the loading chain against the test
// content server, its faults and retries, the category cache, the daily filter and the top pages,
// the trimming of old works and the two ways back from the coloring scene.

#include "tests/menu/MainMenuStartupFixture.h"

namespace main_menu_startup_test {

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
} // namespace main_menu_startup_test
