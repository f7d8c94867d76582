
#include "tests/menu/MainMenuSectionsFixture.h"

namespace main_menu_sections_test {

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

} // namespace main_menu_sections_test
