// The achievements panel and its alert in the main menu, and the news cells.

#include "tests/menu/MainMenuSectionsFixture.h"

namespace main_menu_sections_test {

// Drives the menu scene through taps and direct calls, steps the engine by a fixed number of
// frames, and then reads positions, labels, sprites and files. Pictures come from file URLs in a
// server folder and are cached in a data folder, so deleting a source file shows whether a later
// load uses the cache. The alert tests share a fixture that holds one achievement, one finished
// level and the alert's hidden position, from which each drop is measured. Their frame counts rest
// on 30 frames for a slide and 300 for the stay.
TEST_F(MainMenuSectionsTest, TheAchievementPanelSlidesInWithOneRowPerAchievementAndOut) {
    GlobalData::achievementDataList = std::make_shared<AchievementDataList>();
    // The list has to be created here first, because the push_back calls below go through it.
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

    // The first round downloads the thumbnail and closes with the back button; the second has only
    // the cached file and closes by switching section.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Emptied each round, so that the count of six below covers this opening alone.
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
            // Rows that are inactive or already marked for destruction don't count, so two fills
            // of three rows still have to leave exactly three.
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
        // Closed, the 1080 wide panel stands ten units further right than its own width.
        EXPECT_FLOAT_EQ(x(), 1090);
        EXPECT_FALSE(menu->panelAchievement->gameObject()->activeSelf());
        EXPECT_FALSE(menu->IsAchievementPanelOpen());
    }
}

// Adds a finished level with a valid image on the server to the menu fixture. Tests change the
// served file or the menu state before they show the alert.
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
        // Taken before any alert is shown, since Drop() measures from this position.
        hidden = alert()->localPosition();
    }
    RectTransform* alert() const { return menu->panelAlertAchievement; }
    std::string CachedFile() const { return data.Path("Achie_Finished_101.png"); }
    // Shows the alert and runs until it starts to come down (the image is decoded off the frame).
    void ShowAndWaitForSlide() {
        // The label is the signal that the slide begins. With the text of an earlier alert left in
        // it, the wait below would end at once.
        menu->lbAchievementUnlocked->text.clear();
        menu->ShowAlertAchievementUnlocked(item, level);
        ASSERT_TRUE(RunUntil([this] { return !menu->lbAchievementUnlocked->text.empty(); }));
    }
    // Positive when the alert is below its hidden position, as y grows upwards: 0 is hidden, 280
    // is fully down.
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
    // The cache holds the downloaded bytes as they came, not a picture encoded again.
    EXPECT_EQ(File::ReadAllBytes(CachedFile()), imageBytes);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(Drop(), 200 + 80); // its height and the margin, no safe inset here
    // With the 30 frames of the slide this stops at frame 328, two before the stay ends at 330.
    // The 40 frames that follow cover those two and the 30 of the slide up.
    engine.RunFrames(5 * 60 - 2);
    EXPECT_FLOAT_EQ(Drop(), 280) << "still shown within its five seconds";
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Drop(), 0);
    EXPECT_FALSE(alert()->gameObject()->activeSelf());

    // Again, with the server gone: the image comes from the cached file.
    std::filesystem::remove(server.Path("finished.png"));
    // Cleared so that a sprite found afterwards can only have been set by the second alert.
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
    // Raises the panel as a scrolled list would. The bar's edges go from 580 and 700 below the top
    // edge to 30 and 150, which overlaps the alert at 80 to 280.
    topPanel->SetLocalPosition({rest.x, rest.y + 550, rest.z});
    engine.RunFrames(20);
    // The drop is that of the alert's lower edge: the bar ends at 150, then comes the gap, then
    // the alert's own height of 200.
    EXPECT_NEAR(Drop(), 150 + AchievementPanel::KEEP_CLEAR_GAP + 200, 1) << "clear of the bar, not over it";
    topPanel->SetLocalPosition(rest);
    engine.RunFrames(20);
    EXPECT_NEAR(Drop(), 280, 1) << "back in its place once the bar has gone";
    // By now 380 frames have passed since the slide began, more than the 360 that slide, stay and
    // slide back take together, so moving aside must not hold up the hiding.
    engine.RunFrames(5 * 60);
    EXPECT_FLOAT_EQ(Drop(), 0) << "it still hides itself on time";
}

TEST_F(AchievementAlertTest, AnImageThatDoesNotDecodeIsNotCachedAndLeavesTheImage) {
    File::WriteAllText(server.Path("finished.png"), "<html>not found</html>");
    // A recognisable sprite, compared by pointer below, shows that the failed decode neither
    // replaced nor cleared the image. The alert itself still appears with its text.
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
    // The tap does two things: it puts the alert away and opens the achievements panel.
    EXPECT_TRUE(menu->IsAchievementPanelOpen());

    ShowAndWaitForSlide();
    // Twice the usual stay after the slide; with autoHideAlert off the alert must still be down.
    engine.RunFrames(30 + 10 * 60);
    EXPECT_FLOAT_EQ(Drop(), 280);
    EXPECT_TRUE(alert()->gameObject()->activeSelf());
    menu->ShowAlertAchievementUnlocked(item, level); // one alert at a time
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Drop(), 280);
}

TEST_F(AchievementAlertTest, ATapWhileTheAlertGoesUpStillPutsItAway) {
    ShowAndWaitForSlide();
    // Slide down, full stay, then 10 of the 30 frames up. The checks below only ask for a place
    // between the two ends, so they don't depend on the easing.
    engine.RunFrames(30 + 5 * 60 + 10); // a third of the way up
    ASSERT_GT(Drop(), 0);
    ASSERT_LT(Drop(), 280);
    Tap("panelAlertAchievement");
    // The second tap arrives while the first is still being handled and must not bring the alert
    // back or leave it active.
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
    // Two levels are finished and one is not, so four calls should give two alerts, in level
    // order, and then none.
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
        // 370 frames let the alert slide down, stay and hide, so the next call starts with none on
        // screen.
        engine.RunFrames(30 + 5 * 60 + 40);
        // Rereads the stored preferences, so a level counts as alerted only if that was saved and
        // not just kept in memory.
        PlayerPrefs::Reload(); // what a later scene reads
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainMenuSectionsTest, NewsCellsOpenTheirLinksAndShowTheirPicturesWhenTheyDownload) {
    File::WriteAllBytes(server.Path("news.png"), Png({10, 120, 200, 255}));
    // One cell for each case: a picture that loads, one whose file is missing, and an item with
    // neither link nor picture.
    menu->newsItems = {
        NewsItem{"One", "", "https://example.org/one", WebRequest::FileUrl(server.Path("news.png")), "Open"},
        NewsItem{"Two", "", "https://example.org/two", WebRequest::FileUrl(server.Path("missing.png")),
                 "Open"},
        NewsItem{"Three", "", "", "", "Open"},
    };
    Tap("btnNews");
    ASSERT_TRUE(RunUntil([this] {
        auto* cell = UiFind::FindObject(engine, "News0");
        // The cell may not exist yet in the first frames, hence the null check before its
        // component is read.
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

} // namespace main_menu_sections_test
