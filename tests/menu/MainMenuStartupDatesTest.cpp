// The main menu against its clock: the daily filter, the top pages by their days, the trimming of old
// works and the ways back from the coloring scene.

#include "tests/menu/MainMenuStartupFixture.h"

namespace main_menu_startup_test {

// These tests drive the main menu with the clock pinned to chosen days and check what the
// controller leaves in GlobalData, GlobalGameState and the list view. Some call a single
// controller step, such as FilterDaily or ProcessTopPages, on records built in the test. The
// others build the whole scene through the fixture, run frames until it settles and then change
// global state, the clock or the server. Because the state under test is static, it outlives a
// scene change, and the tests of the way back from a picture rely on that.
TEST_F(MainMenuStartup, DailyFilterDropsTheFutureAndMarksFinishedPictures) {
    GlobalData::InitGlobalData();
    GameData done;
    done.itemID = 14;
    // This puts picture 14 in the finished set. It occurs in the first case alone, so in the other
    // three cases no record may come out marked.
    GlobalData::CacheNewGame(done);
    struct Record {
        int id, kind, year, month, day;
    };
    constexpr int MONTH = GameData::ITEM_KIND_MONTH;
    constexpr int PIC = GameData::ITEM_KIND_FREE_MEDIUM;
    struct Case {
        const char* name;
        int year, month, day;
        std::vector<Record> records;
        // The ids expected to survive, in their original order, because the comparison below is
        // between ordered vectors.
        std::vector<int> kept;
    };
    // Month headers are judged by year and month, pictures by the full date: on 15 March the
    // header dated 20 March stays while picture 16 goes. At the turn of the year a comparison of
    // the month alone would fail, as January 2020 has a smaller month number than December 2019.
    // In the last case picture 9999 of 2021 stands behind a record of 2019, so a filter that
    // stopped at the first past record would let it through.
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
        // One second before midnight is the tightest moment for the filter: tomorrow's picture
        // must still be dropped although it is due almost at once.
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
        // The filter edits the vector in place, which is why the records are built anew for each
        // case.
        MainMenuController::FilterDaily(records);
        EXPECT_EQ(IdsOf(records), c.kept);
        for (const auto& r : records) {
            EXPECT_EQ(r->isFinished, r->itemID == 14) << r->itemID;
        }
    }
}

// Pages are shown from their first to their last day inclusive; today's daily picture leads them.
TEST_F(MainMenuStartup, TopPagesFollowTheirDaysAndTodaysPictureLeads) {
    // A bare controller is enough here, since ProcessTopPages is called directly and no frame is
    // run. None of the panels or addresses that BuildMenu would supply are set.
    Engine host;
    MainMenuController* c = host.CreateRoot("MainMenu")->AddComponent<MainMenuController>();
    // Days are written as one number, year, month, day, so numeric order is date order even across
    // a new year: 20191231 < 20200101.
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
    // Each page is tried on the day before its window, on its first and last day, and on the day
    // after. For page 1 these are 29 February (20200229, still below 20200301), 1 March, 31 March
    // and 1 April. Page 2 spans the new year.
    const std::vector<Window> windows = {
        {2020, 2, 29, {}},  {2020, 3, 1, {1}},   {2020, 3, 31, {1}}, {2020, 4, 1, {}},
        {2019, 12, 30, {}}, {2019, 12, 31, {2}}, {2020, 1, 1, {2}},  {2020, 1, 2, {}},
    };
    // Without a daily list no picture can lead the pages, so the result shows the windows alone.
    // It also requires ProcessTopPages to accept a null list.
    GlobalData::dailyDataList.reset();
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.year) + "-" + std::to_string(w.month) + "-" + std::to_string(w.day));
        // One second into the day, a page must already be shown on its first day and already be
        // gone on the day after its last.
        Clock::SetNow(Clock::LocalTime(w.year, w.month, w.day, 0, 0, 1));
        PageItemDataList pages;
        // ProcessTopPages removes pages from the list it is given, so both pages are put back for
        // each day.
        pages.pages = {page(1, 20200301, 20200331), page(2, 20191231, 20200101)};
        c->ProcessTopPages(pages);
        std::vector<int> ids;
        for (const auto& p : pages.pages) {
            ids.push_back(p->ItemID);
        }
        EXPECT_EQ(ids, w.shown);
    }

    struct Daily {
        const char* name;
        int day;           // of the first picture, March 2020
        std::string title; // of that picture
        // The subtitle expected on the leading page. An empty string marks the case in which no
        // daily page may appear at all.
        std::string subTitle;
    };
    // A picture without a title gets the fixed invitation as its subtitle, one with a title shows
    // that title, and yesterday's picture makes no page.
    const std::vector<Daily> dailies = {
        {"no title", 5, "", "Color daily image now!"},
        {"titled", 5, "Tulips", "Tulips"},
        {"yesterday's", 4, "", ""},
    };
    Clock::SetNow(Clock::LocalTime(2020, 3, 5, 9, 30, 0));
    for (const Daily& d : dailies) {
        SCOPED_TRACE(d.name);
        // The header carries today's date in all three cases. In the case of yesterday's picture
        // it is the one record dated 5 March, so a page there would mean that a month header had
        // been taken for a picture.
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
        // Four different one-letter addresses let a single comparison below prove that none was
        // copied into the wrong field: joined in order they must read "impt".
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
        // With yesterday's picture the March page stands alone, and the checks of a daily page do
        // not apply.
        if (d.subTitle.empty()) {
            ASSERT_EQ(pages.pages.size(), 1u);
            EXPECT_EQ(pages.pages[0]->ItemID, 1);
            continue;
        }
        // A fatal check, because the lines below index both pages.
        ASSERT_EQ(pages.pages.size(), 2u);
        const PageItem& first = *pages.pages[0];
        EXPECT_EQ(first.Action, "PLAY");
        // The day is padded to two digits and the month name comes from the English names pinned
        // in SetUp.
        EXPECT_EQ(first.Title, "05\nMarch");
        EXPECT_EQ(first.SubTitle, d.subTitle);
        EXPECT_EQ(first.ItemKind, PageItem::PAGE_ITEM_KIND_GAME_DATA);
        // The daily page is valid for one day, so both ends of its window are 5 March.
        EXPECT_EQ(first.ActiveFrom, 20200305);
        EXPECT_EQ(first.ActiveEnd, 20200305);
        EXPECT_EQ(first.ItemID, 42);
        EXPECT_EQ(first.HintFree, 3);
        EXPECT_EQ(first.ImageUrl + first.MapUrl + first.PieceUrl + first.ThumbUrl, "impt");
        EXPECT_EQ(first.RequestUrl, "");
        EXPECT_EQ(pages.pages[1]->ItemID, 1);
    }
    GlobalData::dailyDataList.reset();
}

// Back from a picture on the same day: no download, the section and the played picture again.
TEST_F(MainMenuStartup, SameDayReturnReopensTheListAtThePlayedPicture) {
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    // Settled is also true when the error dialog is open, so the library itself has to be checked
    // before going on.
    ASSERT_TRUE(LibraryShown());
    struct Case {
        const char* name;
        int section;
        // Position in the section's list, month headers included; -1 means that no picture was
        // played.
        int index;
        bool scrolled; // opened at the picture rather than at the top
    };
    // On 15 March the daily list holds 46 records, so index 25 is valid and 500 is not. Both -1
    // and an index past the end must open the section at its top instead of failing.
    const std::vector<Case> cases = {
        {"library picture", 0, 20, true},
        {"daily picture", 1, 25, true},
        {"no picture", 0, -1, false},
        {"index past the end", 1, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three counts are added up, so one comparison at the end of the case shows that none
        // of these documents was asked for again.
        const int requests = Requests("categories.json") + Requests("daily.json") + Requests("cat11.json");
        // The state as it stands after opening a picture. The scene change destroys the controller
        // but not these statics, and the new controller finds its way back by them.
        GlobalGameState::selectedMenuIndex = c.section;
        GlobalGameState::selectedGameItemIndex = c.index;
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_THUMB, 9);
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, 1);
        ReturnFromPicture();
        const auto& expected =
            c.section == 0 ? GlobalData::ListGameData : GlobalData::dailyDataList->dataList;
        // Both vectors hold shared pointers, which compare by address: the list must show the very
        // records kept in GlobalData, not equal copies loaded again. The condition reads list anew
        // in each frame because the scene change has replaced it.
        ASSERT_TRUE(RunUntil([&] { return list->listGameData == expected && !ProgressShown(); }));
        // Time for the touch block to go and for the list to take its final place; both are
        // checked below.
        engine->RunFrames(30);
        EXPECT_EQ(list->listGameData, expected);
        EXPECT_EQ(list->enableHideColored, c.section == 0);
        EXPECT_TRUE(list->enableScroll);
        // The content hangs from the top of its parent, so a positive y means that the list is
        // scrolled down.
        EXPECT_EQ(content->anchoredPosition.y > 0, c.scrolled) << content->anchoredPosition.y;
        if (c.scrolled) {
            EXPECT_NE(list->GetCell(c.index), nullptr);
        }
        // The top panel moves up with the content, but by no more than its own height of 550. At a
        // content offset of 300 it stands 300 above its start, at 2000 it stands 550 above it, and
        // unscrolled it stays at its start.
        if (c.section == 0 && controller->topPanel) { // where scrolling there would have left it
            EXPECT_FLOAT_EQ(controller->topPanel->localPosition().y,
                            controller->topPanelStartPosition.y +
                                std::min(content->anchoredPosition.y, 550.0f));
        }
        EXPECT_EQ(Requests("categories.json") + Requests("daily.json") + Requests("cat11.json"), requests);
        EXPECT_FALSE(PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_THUMB));
        EXPECT_FALSE(PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION));
        EXPECT_EQ(GlobalGameState::selectedMenuIndex, c.section);
        // Today's picture and the Spring page; January's page is outside its days.
        EXPECT_EQ(controller->snapPagerController->pageItems.size(), 2u);
        EXPECT_FALSE(PanelBlockTouchController::instance->IsBlocking());
    }

    // A picture opened from the pager before its category had loaded: the category loads on the
    // way back instead of leaving the library empty.
    GlobalData::ListGameData.clear();
    GlobalGameState::selectedMenuIndex = 0;
    GlobalGameState::selectedGameItemIndex = -1;
    ReturnFromPicture();
    // The first start cached this category and the clock has not moved, so the pictures may come
    // from the cache file. The wait is therefore for records in the list and not for a request.
    ASSERT_TRUE(RunUntil([&] { return !list->listGameData.empty() && !ProgressShown(); }));
    EXPECT_EQ(list->listGameData, GlobalData::ListGameData);
}

// Back from a picture after midnight: the whole catalog again, the library with its first category.
TEST_F(MainMenuStartup, ReturnAfterMidnightReloadsAndShowsTheFirstCategory) {
    Clock::SetNow(Clock::LocalTime(2020, 3, 15, 23, 58, 0));
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    ASSERT_TRUE(LibraryShown());
    EXPECT_EQ(GlobalData::dailyDataList->dataList[1]->itemID, 2015);
    // Taken before the return, so that the wait below can tell a second download of the catalog
    // from the first.
    const int categoryRequests = Requests("categories.json");

    // On the same day these values would reopen the daily section at record 7. After midnight they
    // must be thrown away and end as 0, 0 and -1.
    GlobalGameState::selectedMenuIndex = 1;
    GlobalGameState::selectedCategoryIndex = 1;
    GlobalGameState::selectedGameItemIndex = 7;
    // Four minutes pass, well within the hour for which a cached picture list is used, so it is
    // the change of date that has to cause the reload.
    Clock::SetNow(Clock::LocalTime(2020, 3, 16, 0, 2, 0));
    ReturnFromPicture();
    // The request count is part of the condition because a settled screen alone does not prove
    // that the catalog was asked for again.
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
    // The catalog has two categories, so a third tab would mean that the bar was filled twice.
    EXPECT_LE(controller->topCategoryListContent->gameObject()->children().size(), 2u);
}

// The bands outside the safe area, in layout units, are added to the panels at the screen's edges.
TEST_F(MainMenuStartup, SafeAreaInsetsGrowThePanelsAtTheEdges) {
    // The layout is 1080 units wide, so at 1440 pixels one pixel is 0.75 units: 96 px at the top
    // become 72 units and 48 px at the bottom become 36.
    Screen::SetResolution(1440, 2560);
    Screen::safeArea = Rect(0, 48, 1440, 2560 - 48 - 96); // 96 px at the top, 48 at the bottom
    BuildEngine();
    engine->RunFrame();
    EXPECT_FLOAT_EQ(controller->topPaddingSafeArea, 72);
    EXPECT_FLOAT_EQ(controller->bottomPaddingSafeArea, 36);
    EXPECT_FLOAT_EQ(controller->topPanel->rect().height, 550 + 72);
    EXPECT_FLOAT_EQ(controller->pnlBottom->rect().height, 160 + 36);
    EXPECT_FLOAT_EQ(controller->pnlMyArtTitle->rect().height, 128 + 72);
    EXPECT_FLOAT_EQ(controller->panelAchievementTitle->rect().height, 128 + 72);
    EXPECT_FLOAT_EQ(
        controller->listAchievementContent->gameObject()->GetComponent<VerticalLayoutGroup>()->padding.top,
        72);
    // The start position has to be taken after the panel has grown, since scrolling moves the
    // panel relative to it.
    EXPECT_EQ(controller->topPanelStartPosition.y, controller->topPanel->localPosition().y);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    // The list begins below the enlarged panel, so its padding includes the inset too. It is
    // checked after the load, when the list has been filled.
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
    // The good list is the March header, pictures of the 1st to the 15th, the February header and
    // 29 pictures of a leap-year February, 46 in all. The server also sends 16 to 20 March, which
    // the filter drops.
    const std::vector<Case> cases = {
        {"good list", {}, 1 + 15 + 1 + 29},
        {"500", [&] { server->AnswerStatus("/daily.json", 500); }, 0},
        {"html", [&] { Serve("daily.json", "<html></html>"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the last case's fault is cleared and the good files are written back
        // first, because WriteCatalog after the new fault would overwrite a broken daily.json.
        server->ClearFaults();
        WriteCatalog();
        if (c.fault) {
            c.fault();
        }
        // With the pointer null, the wait below can recognise the new list. A failed load must
        // also set one, an empty list, or the wait runs out.
        GlobalData::dailyDataList.reset();
        GlobalGameState::selectedMenuIndex = 1;
        controller->StartRoutine(controller->AsyncLoadDailyItem());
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
    // BuildMenu copies this flag into the controller, so it has to be set before the engine is
    // built.
    wipePrefs = true;
    BuildEngine();
    EXPECT_FALSE(PlayerPrefs::HasKey("some_key"));
}

// Escape goes to the dialogs first: the progress and error dialogs stay, the scene survives.
TEST_F(MainMenuStartup, BackKeyLeavesTheStartUpDialogsInPlace) {
    server->AnswerStatus("/categories.json", 500);
    BuildEngine();
    ASSERT_TRUE(RunUntil([&] { return ErrorShown(); }));
    // The key is pressed in the input phase of the frame itself, and the hook is removed after
    // that one frame so that the press is not repeated.
    auto hook = engine->AddFrameHook(FramePhase::Input, [] {
        Input::ClearKeys();
        Input::PressKey(KeyCode::Back, false);
    });
    engine->RunFrame();
    engine->RemoveFrameHook(hook);
    Input::ClearKeys();
    // ErrorMessage is empty once the dialog is closed, so this also proves that the dialog is
    // still open.
    EXPECT_EQ(ErrorMessage(), GlobalConstant::ERROR_LOAD_GAME_DATA);
    EXPECT_EQ(MainMenuController::instance, controller);
}

} // namespace main_menu_startup_test
