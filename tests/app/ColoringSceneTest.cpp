#include <gtest/gtest.h>

#include "tests/app/ColoringSceneFixture.h"

namespace {

using namespace coloring_scene_test;

TEST_F(ColoringScene, AFirstOpenDownloadsAndCachesThePictureAndSelectsBaseFourShadeFour) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    EXPECT_TRUE(c->gamePlaying);
    EXPECT_TRUE(File::Exists(data.Path("image_7")));
    EXPECT_TRUE(File::Exists(data.Path("getgoogle_7")));
    EXPECT_EQ(c->_baseColorIndex, 4);
    EXPECT_EQ(c->_extenColorIndex, 4);
    EXPECT_EQ(c->_mSelectedColor, GlobalConstant::BaseColors.size() > 4
                                      ? c->panelColorController->SelectColor(4, 4)
                                      : Color::clear());
    EXPECT_FALSE(c->buttonUndo->interactable);
}

TEST_F(ColoringScene, TapFillsTapAgainClearsAndUndoPaintsBack) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Select(c, 0, 4);
    Color32 red = c->_mSelectedColor.ToColor32();
    Tap(c, 500, 500);
    EXPECT_EQ(Pixel(c, 10, 10), red);
    EXPECT_EQ(Pixel(c, 1500, 1500).a, 0); // another area
    EXPECT_TRUE(c->gameChanged);
    EXPECT_TRUE(c->buttonUndo->interactable);

    Tap(c, 500, 500); // the same color clears
    EXPECT_EQ(Pixel(c, 10, 10).a, 0);
    c->OnButtonUndoClicked();
    EXPECT_EQ(Pixel(c, 10, 10), red);
    EXPECT_FALSE(c->buttonUndo->interactable);

    Select(c, 5, 4); // red becomes blue, and undo brings the red back
    Tap(c, 500, 500);
    EXPECT_EQ(Pixel(c, 10, 10), c->_mSelectedColor.ToColor32());
    c->OnButtonUndoClicked();
    EXPECT_EQ(Pixel(c, 10, 10), red);
}

TEST_F(ColoringScene, TapsOutsideThePictureRecordNothing) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    for (auto [x, y] : {std::pair{-1, 300}, std::pair{SIDE, 300}, std::pair{300, SIDE}}) {
        Tap(c, x, y);
        EXPECT_FALSE(c->gameChanged) << x << "," << y;
        EXPECT_FALSE(c->buttonUndo->interactable);
    }
}

TEST_F(ColoringScene, PaletteChoicesFollowTheirRules) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    GameObject* base2 = c->baseColorPanel->children()[2].get();
    GameObject* shade7 = c->extendColorPanel->children()[7].get();
    c->OnBaseColorSelected(base2);
    c->OnExtendColorSelected(shade7);
    EXPECT_EQ(c->_extenColorIndex, 7);
    c->OnBaseColorSelected(base2); // choosing the base again goes back to shade 4
    EXPECT_EQ(c->_baseColorIndex, 2);
    EXPECT_EQ(c->_extenColorIndex, 4);
    Color before = c->_mSelectedColor;
    c->OnExtendColorSelected(c->extendColorPanel->children()[4].get());
    EXPECT_EQ(c->_mSelectedColor, before);
}

TEST_F(ColoringScene, EyedropperTakesAPaintedColorAndAnUncoloredTapOffersWhite) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Select(c, 3, 8);
    Color painted = c->_mSelectedColor;
    Tap(c, 500, 500);
    Select(c, 0, 0);
    c->OnButtonPickClicked();
    EXPECT_TRUE(c->requestPickColor);
    Tap(c, 500, 500);
    EXPECT_FALSE(c->requestPickColor);
    EXPECT_EQ(c->_baseColorIndex, 3);
    EXPECT_EQ(c->_extenColorIndex, 8);
    EXPECT_EQ(c->_mSelectedColor, painted);

    c->OnButtonPickClicked();
    Tap(c, 1500, 1500); // uncolored: white, which the palette may not hold; nothing is filled
    EXPECT_FALSE(c->requestPickColor);
    EXPECT_EQ(Pixel(c, 1500, 1500).a, 0);
}

TEST_F(ColoringScene, AVersionTwoPictureShowsButTapsFillNothing) {
    GameController* c = Open(Picture(2));
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    EXPECT_EQ(Pixel(c, 10, 10).a, 0);
    EXPECT_FALSE(c->gameChanged);
    EXPECT_FALSE(c->buttonUndo->interactable);
}

TEST_F(ColoringScene, PauseKeepsTheWorkAndTheHandOverKeysAndListsThePictureOnce) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    c->OnApplicationPause(true);
    c->OnApplicationPause(false);
    EXPECT_TRUE(File::Exists(data.Path("finished_7")));
    EXPECT_TRUE(File::Exists(data.Path("thumb_7")));
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalConstant::REQUEST_DRAW_THUMB), 7);
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION), 1);
    EXPECT_TRUE(GlobalData::IsGameFinished(7));
    ASSERT_TRUE(GlobalData::myArtDataList);
    EXPECT_EQ(GlobalData::myArtDataList->dataList.size(), 1u);
    EXPECT_TRUE(c->gameChanged);
}

TEST_F(ColoringScene, BackAfterColoringStoresTheWorkBeforeTheLibraryShows) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    c->OnButtonBackClicked();
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Library") != nullptr; }));
    EXPECT_TRUE(File::Exists(data.Path("finished_7")));
    EXPECT_TRUE(File::Exists(data.Path("thumb_7")));
    auto thumb = File::ReadAllBytes(data.Path("thumb_7"));
    auto decoded = ImageCodec::DecodePng(thumb.data(), thumb.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, GameController::THUMB_SIZE);
    EXPECT_TRUE(GlobalData::IsGameFinished(7));
}

TEST_F(ColoringScene, AReopenedPictureShowsTheSavedWorkUnlessStartedOver) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    c->OnApplicationPause(true);
    ASSERT_TRUE(GlobalData::IsGameFinished(7));
    // The new controller may be built where the old one was freed: a handle, not its address, tells.
    ComponentHandle<GameController> first = c;
    c->OnButtonRestartClicked();
    ASSERT_TRUE(RunUntil([&] { return !first && Controller(); }));
    GameController* again = Controller();
    ASSERT_TRUE(RunUntil([&] { return again->IsLoaded(); }));
    EXPECT_TRUE(again->skipFinished);
    EXPECT_EQ(Pixel(again, 10, 10).a, 0); // started over from the line art
    EXPECT_TRUE(File::Exists(data.Path("finished_7")));

    // Nothing changed after the start-over: the fresh canvas replaces the work, which is no longer listed.
    again->OnApplicationPause(true);
    EXPECT_FALSE(GlobalData::IsGameFinished(7));
    auto saved = File::ReadAllBytes(data.Path("finished_7"));
    auto canvas = ImageCodec::DecodePng(saved.data(), saved.size());
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->pixels[10 * SIDE + 10].a, 0);
}

TEST_F(ColoringScene, DoneWithNothingColoredStoresNothingAndShowsTheFinishPanelWithoutRateUs) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    c->OnButtonDoneClicked();
    ASSERT_TRUE(RunUntil([&] { return c->buttonInstagram->startAnimateDisplay; }));
    EXPECT_FALSE(File::Exists(data.Path("finished_7")));
    EXPECT_FALSE(Logged("REQUEST SHOW RATE US!!!"));
    EXPECT_FALSE(c->buttonDone->activeSelf());
}

TEST_F(ColoringScene, DoneAfterColoringStoresThenSaveAndShareMakeAnOpaquePicture) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    c->listGameFinishedDelay = {1};
    Tap(c, 500, 500);
    c->OnButtonDoneClicked();
    ASSERT_TRUE(RunUntil([&] { return c->buttonInstagram->startAnimateDisplay; }));
    EXPECT_TRUE(File::Exists(data.Path("finished_7")));
    EXPECT_TRUE(Logged("REQUEST SHOW RATE US!!!"));

    c->OnButtonSaveClicked();
    engine.RunFrame();
    ASSERT_TRUE(WaitIdle(c));
    ASSERT_EQ(gallery.saved.size(), 1u);
    auto image = ImageCodec::DecodePng(gallery.saved[0].data(), gallery.saved[0].size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, GameController::DEFAULT_HALF_IMAGE_SIZE);
    for (const Color32& p : image->pixels)
        ASSERT_EQ(p.a, 255);

    c->OnButtonShareClicked();
    engine.RunFrame();
    ASSERT_TRUE(WaitIdle(c));
    ASSERT_EQ(share.shared.size(), 1u);
    EXPECT_EQ(share.shared[0], data.Path("share.png"));

    c->OnButtonCopyHashtagClicked();
    EXPECT_EQ(clipboard.text, "#Tintara");
}

TEST_F(ColoringScene, SaveWithoutGalleryAccessOnlyAsksForIt) {
    gallery.granted = false;
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    c->OnButtonDoneClicked();
    ASSERT_TRUE(RunUntil([&] { return c->buttonInstagram->startAnimateDisplay; }));
    c->OnButtonSaveClicked();
    engine.RunFrames(60);
    EXPECT_EQ(gallery.asked, 1);
    EXPECT_TRUE(gallery.saved.empty());
    c->OnButtonShareClicked(); // sharing never asks
    engine.RunFrame();
    ASSERT_TRUE(WaitIdle(c));
    EXPECT_EQ(gallery.asked, 1);
    EXPECT_EQ(share.shared.size(), 1u);
}

TEST_F(ColoringScene, AFailedDownloadWritesNothingAndOffersRetry) {
    auto item = Picture();
    item->imageUrl = WebRequest::FileUrl(server.Path("missing.png"));
    GameController* c = Open(item);
    EXPECT_TRUE(c->IsLoadFailed());
    EXPECT_FALSE(File::Exists(data.Path("image_7")));
    EXPECT_TRUE(File::Exists(data.Path("getgoogle_7"))); // the map came first and is whole

    // The file appears: Retry loads the picture.
    fs::copy_file(server.Path("line.png"), server.Path("missing.png"));
    DialogManager::instance->OnButtonRetryClicked();
    ASSERT_TRUE(RunUntil([&] { return c->IsLoaded(); }));
}

TEST_F(ColoringScene, AnEmptyBodyIsNeverCachedAsAPicture) {
    File::WriteAllBytes(server.Path("empty.png"), std::vector<uint8_t>{});
    auto item = Picture();
    item->imageUrl = WebRequest::FileUrl(server.Path("empty.png"));
    GameController* c = Open(item);
    EXPECT_TRUE(c->IsLoadFailed());
    EXPECT_FALSE(File::Exists(data.Path("image_7")));
}

// Downloads through a real HTTP server that misbehaves: none of these bodies is kept as a picture
// file, and the picture opens once the server is mended.
TEST_F(ColoringScene, BrokenDownloadsAreNeverCachedAndRetryWorksOnceMended) {
    File::WriteAllText(server.Path("error.html"), "<html><body>Not here</body></html>");
    auto created = TestServer::Create(server.path);
    ASSERT_TRUE(created) << created.error();
    TestServer& http = **created;
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<GameData>&)> breakIt;
    };
    const Case cases[] = {
        {"404", [&](auto&) { http.AnswerStatus("/line.png", 404); }},
        {"500", [&](auto&) { http.AnswerStatus("/line.png", 500); }},
        {"truncated", [&](auto&) { http.Truncate("/line.png"); }},
        {"closed", [&](auto&) { http.Close("/line.png"); }},
        {"an HTML page", [&](auto& item) { item->imageUrl = http.GetUrl("/error.html"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.ClearFaults();
        auto item = Picture();
        item->imageUrl = http.GetUrl("/line.png");
        item->mapUrl = http.GetUrl("/map.gz");
        c.breakIt(item);
        GameController* controller = Open(item);
        EXPECT_TRUE(controller->IsLoadFailed());
        EXPECT_FALSE(File::Exists(data.Path("image_7")));
        if (std::string(c.name) == "404") {
            http.ClearFaults();
            DialogManager::instance->OnButtonRetryClicked();
            EXPECT_TRUE(RunUntil([&] { return controller->IsLoaded(); }));
            EXPECT_TRUE(File::Exists(data.Path("image_7")));
            fs::remove(data.Path("image_7"));
        }
    }
}

TEST_F(ColoringScene, ACorruptSavedWorkIsSetAsideAndTheLineArtStandsIn) {
    File::WriteAllText(data.Path("finished_7"), "not a picture");
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    EXPECT_EQ(Pixel(c, 10, 10).a, 0);
    EXPECT_FALSE(File::Exists(data.Path("finished_7")));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(data.path))
        aside += entry.path().filename().string().rfind("finished_7.unreadable", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(ColoringScene, WithoutTheSparkleAssetTheWorkIsStillKeptAndSaved) {
    Application::streamingAssetsPath = server.Path("no-assets");
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    c->OnButtonDoneClicked();
    ASSERT_TRUE(RunUntil([&] { return c->buttonInstagram->startAnimateDisplay; }));
    EXPECT_TRUE(File::Exists(data.Path("thumb_7")));
    c->OnButtonSaveClicked();
    engine.RunFrame();
    ASSERT_TRUE(WaitIdle(c));
    EXPECT_EQ(gallery.saved.size(), 1u);
    EXPECT_TRUE(Logged("without its sparkle"));
}

TEST_F(ColoringScene, APauseWhileThePictureIsLoadingWritesNothing) {
    GlobalGameState::pickedItem = Picture();
    engine.sceneManager.RegisterScene(1, [this](Engine& e) { BuildColoringScene(e, &services); });
    engine.sceneManager.LoadScene(1);
    engine.RunFrames(2);
    ASSERT_FALSE(Controller()->IsLoaded());
    Controller()->OnApplicationPause(true);
    EXPECT_FALSE(File::Exists(data.Path("finished_7")));
    EXPECT_FALSE(File::Exists(data.Path("thumb_7")));
}

TEST_F(ColoringScene, AStoreThatCannotWriteKeepsTheSceneAndTheCanvas) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    fs::create_directories(data.Path("finished_7")); // a folder in the file's place: the write fails
    c->OnButtonBackClicked();
    engine.RunFrames(120);
    ASSERT_TRUE(WaitIdle(c));
    engine.RunFrames(30);
    EXPECT_EQ(Controller(), c); // still coloring
    EXPECT_TRUE(c->gamePlaying);
    EXPECT_TRUE(c->gameChanged);
    EXPECT_NE(Pixel(c, 10, 10).a, 0);
    EXPECT_TRUE(Logged("the work was not saved"));
}

TEST_F(ColoringScene, CtrlZUndoesAndEscapeLeavesForTheLibrary) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    PressKey(KeyCode::Z); // without Ctrl: nothing
    EXPECT_NE(Pixel(c, 10, 10).a, 0);
    PressKey(KeyCode::Z, true);
    EXPECT_EQ(Pixel(c, 10, 10).a, 0);
    Tap(c, 500, 500);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Library") != nullptr; }));
    EXPECT_TRUE(File::Exists(data.Path("finished_7")));
}

TEST_F(ColoringScene, TheBackKeyLeavesAPictureThatCouldNotBeOpened) {
    auto item = Picture();
    item->imageUrl = WebRequest::FileUrl(server.Path("missing.png"));
    GameController* c = Open(item);
    ASSERT_TRUE(c->IsLoadFailed());
    PressKey(KeyCode::Back);
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Library") != nullptr; }));
}

} // namespace
