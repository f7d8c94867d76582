#include <gtest/gtest.h>

#include <string>

#include "app/DeploymentConfig.h"
#include "app/MainMenuScene.h"
#include "catalog/AchievementBinding.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"
#include "menu/BottomMenuItem.h"
#include "menu/MainMenuController.h"
#include "menu/NewsItemDataSource.h"
#include "menu/UICategoryItem.h"
#include "menu/VerticalListViewController.h"
#include "services/PanelContinueController.h"

namespace {

// The scene as built, before its first frame: nothing is downloaded.
class MainMenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentConfig config;
        config.categoryUrl = "file:///nowhere/categories.json";
        config.periodReloadData = 5;
        BuildMainMenuScene(engine, config, nullptr);
        controller = MainMenuController::instance;
        ASSERT_NE(controller, nullptr);
    }
    GameObject* Find(const std::string& name) const { return UiFind::FindObject(engine, name, true); }

    Engine engine;
    MainMenuController* controller = nullptr;
};

TEST_F(MainMenuScene, EveryPartTheControllerUsesIsInTheSceneUnderItsName) {
    EXPECT_EQ(controller->gameObject()->GetPath(), "Canvas/MainMenu");
    EXPECT_EQ(controller->categoryUrl, "file:///nowhere/categories.json");
    EXPECT_FLOAT_EQ(controller->periodReloadData, 5);
    const std::pair<const char*, const void*> parts[] = {
        {"topPanel", controller->topPanel},
        {"snapPagerController", controller->snapPagerController},
        {"topCategoryList", controller->topCategoryList},
        {"topCategoryListContent", controller->topCategoryListContent},
        {"listGameDataScrollRect", controller->listGameDataScrollRect},
        {"Content", controller->verticalListView},
        {"pnlMyArtTitle", controller->pnlMyArtTitle},
        {"emptyMyArt", controller->emptyMyArt},
        {"pnlNews", controller->pnlNews},
        {"scrollListNews", controller->scrollListNews},
        {"pnlSettings", controller->pnlSettings},
        {"pnlBottom", controller->pnlBottom},
        {"bottomMenu", controller->bottomMenu},
        {"panelAchievement", controller->panelAchievement},
        {"panelAchievementTitle", controller->panelAchievementTitle},
        {"listAchievementContent", controller->listAchievementContent},
        {"panelAlertAchievement", controller->panelAlertAchievement},
        {"lbAchievementUnlocked", controller->lbAchievementUnlocked},
        {"imgAchievementUnlocked", controller->imgAchievementUnlocked},
    };
    for (const auto& [name, part] : parts) {
        EXPECT_NE(part, nullptr) << name;
        EXPECT_NE(Find(name), nullptr) << name;
    }
    // The panels the sections show and hide are groups; the achievement panel and the alert wait
    // off screen, inactive.
    for (RectTransform* group : {controller->topPanel, controller->listGameDataScrollRect,
                                 controller->pnlMyArtTitle, controller->pnlNews, controller->pnlSettings})
        EXPECT_NE(group->GetComponent<CanvasGroup>(), nullptr) << group->gameObject()->name;
    EXPECT_FALSE(controller->panelAchievement->gameObject()->activeSelf());
    EXPECT_GE(controller->panelAchievement->localPosition().x, 10); // counts as closed
    EXPECT_FALSE(controller->panelAlertAchievement->gameObject()->activeSelf());
    for (const char* name : {"btnMyArtUnfinished", "btnMyArtFinished", "btnAchievement", "btnBackAchievement",
                             "PanelContinueLayer", "btnContinue", "btnReplay", "PanelBlockTouch",
                             "DialogManager", "ProgressDialog", "ErrorDialog", "btnRetry"})
        EXPECT_NE(Find(name), nullptr) << name;
    ASSERT_NE(PanelContinueController::instance, nullptr);
    EXPECT_TRUE(PanelContinueController::instance->playGame);
    EXPECT_FALSE(controller->newsItems.empty());
}

TEST_F(MainMenuScene, TheBottomBarHoldsTheFiveSectionsInOrder) {
    const char* names[] = {"btnLibrary", "btnDaily", "btnMyArts", "btnNews", "btnSettings"};
    const auto& buttons = controller->bottomMenu->gameObject()->children();
    ASSERT_EQ(buttons.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        GameObject* button = buttons[i].get();
        EXPECT_EQ(button->name, names[i]);
        EXPECT_NE(button->GetComponent<BottomMenuItem>(), nullptr) << names[i];
        EXPECT_NE(button->GetComponent<Animator>(), nullptr) << names[i];
        EXPECT_NE(button->GetComponent<Button>(), nullptr) << names[i];
    }
    EXPECT_EQ(controller->selectedBottomItem, buttons[0].get());
}

TEST_F(MainMenuScene, TemplatesNameTheirCopiesByPlaceAndTheTabFillsWhenSelected) {
    ASSERT_TRUE(controller->categoryItemTemplate);
    GameObject& bar = *controller->topCategoryListContent->gameObject();
    GameObject* first = controller->categoryItemTemplate(bar);
    GameObject* second = controller->categoryItemTemplate(bar);
    EXPECT_EQ(first->name, "Category0");
    EXPECT_EQ(second->name, "Category1");
    auto* item = second->GetComponent<UICategoryItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->lbTitle, nullptr);
    EXPECT_EQ(item->lbTitle->gameObject()->name, "lbTitle");
    ASSERT_NE(second->GetComponent<Button>(), nullptr);
    auto* animator = second->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto* pill = second->GetComponent<Image>();
    Color idle = pill->color;
    animator->SetBool("IsSelected", true);
    for (int i = 0; i < 30; ++i)
        animator->Step(1 / 60.0f);
    EXPECT_NE(pill->color, idle);
    animator->SetBool("IsSelected", false);
    for (int i = 0; i < 30; ++i)
        animator->Step(1 / 60.0f);
    EXPECT_EQ(pill->color, idle);

    GameObject& news = *controller->scrollListNews->gameObject();
    GameObject* cell = controller->newsItemTemplate(news, controller->newsItems.front());
    EXPECT_EQ(cell->name, "News0");
    auto* source = cell->GetComponent<NewsItemDataSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->btnOpen, nullptr);
    EXPECT_EQ(source->btnOpen->gameObject()->name, "btnOpen");
    EXPECT_EQ(source->lbTitle->text, controller->newsItems.front().title);

    GameObject& rows = *controller->listAchievementContent->gameObject();
    AchievementItem achievement;
    AchievementBinding binding;
    binding.title = "First steps";
    binding.claimVisible = true;
    GameObject* row = controller->achievementItemTemplate(rows, achievement, binding);
    EXPECT_EQ(row->name, "Achievement0");
    ASSERT_NE(row->Find("Card/imgClaim"), nullptr);
    EXPECT_TRUE(row->Find("Card/imgClaim")->activeSelf());
    binding.claimVisible = false;
    EXPECT_FALSE(
        controller->achievementItemTemplate(rows, achievement, binding)->Find("Card/imgClaim")->activeSelf());
}

} // namespace

namespace {

// A landscape window takes picture cells of about 280 to 360 pixels, as many columns as fit; back
// upright the list has its two columns again, and the picture at the top of the view stays there.
TEST_F(MainMenuScene, TheListTakesAsManyColumnsAsFitAndKeepsItsPlaceOnAResize) {
    VerticalListViewController* list = controller->verticalListView;
    std::vector<std::shared_ptr<GameData>> records;
    for (int i = 0; i < 60; ++i) {
        auto record = std::make_shared<GameData>();
        record->itemID = 100 + i;
        record->itemKind = GameData::ITEM_KIND_FREE_MEDIUM;
        records.push_back(record);
    }
    list->PrepareListGameData(records, 0);
    for (auto [width, height] : {std::pair{1366, 768}, std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        Screen::SetResolution(width, height);
        engine.RunFrame();
        Canvas* canvas = engine.Find("Canvas")->GetComponent<Canvas>();
        const float cellPixels = static_cast<float>(list->mediumItemSize) * canvas->scaleFactor();
        EXPECT_GE(cellPixels, 250) << width;
        EXPECT_LE(cellPixels, 380) << width;
        EXPECT_GE(list->columns, 3) << width;
        const ItemPosition& last = list->listItemPositions[static_cast<size_t>(list->columns - 1)];
        EXPECT_LE(last.maxOffset.x, controller->listGameDataScrollRect->rect().width) << width;
        for (const auto& button : controller->bottomMenu->gameObject()->children()) {
            Rect r = button->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_GE(r.x, 0) << button->name;
            EXPECT_LE(r.xMax(), static_cast<float>(width)) << button->name;
        }
    }
    // Scrolled to the twentieth picture, then upright again: its row is still the one at the top.
    const float y = -list->listItemPositions[20].top();
    list->GetComponent<RectTransform>()->anchoredPosition.y = y;
    engine.RunFrame();
    Screen::SetResolution(540, 960);
    engine.RunFrame();
    EXPECT_EQ(list->columns, 2);
    const float top = list->GetComponent<RectTransform>()->anchoredPosition.y;
    const float twentieth = -list->listItemPositions[20].top();
    EXPECT_GT(twentieth, top - static_cast<float>(list->mediumItemSize));
    EXPECT_LT(twentieth, top + static_cast<float>(list->mediumItemSize));
    Screen::Reset();
}

// An upright tablet keeps the tablet rule's 1536 units and three columns, with cells that fit
// between the margins; a desktop window as narrow as a phone keeps the phone layout.
TEST_F(MainMenuScene, ATabletWindowTakesThreeColumnsThatFitAndANarrowOneTwo) {
    VerticalListViewController* list = controller->verticalListView;
    Screen::SetResolution(1536, 2048);
    Screen::dpi = 264;
    engine.RunFrame();
    EXPECT_EQ(list->FIXED_SCREEN_WIDTH, 1536);
    EXPECT_EQ(list->columns, 3);
    const int margin = (1536 - 3 * list->mediumItemSize - 2 * list->horizontalSpacing) / 2;
    EXPECT_GE(margin, 0);
    EXPECT_FLOAT_EQ(engine.Find("Canvas")->GetComponent<Canvas>()->scaleFactor(), 1);
    Screen::SetResolution(540, 960);
    Screen::dpi = 96;
    engine.RunFrame();
    EXPECT_EQ(list->FIXED_SCREEN_WIDTH, 1080);
    EXPECT_EQ(list->columns, 2);
    Screen::Reset();
}

// In landscape the pager is drawn smaller, so the top panel takes about a third of the height and
// slides away by the pager's height; upright it keeps its size. A HiDPI window (two pixels per
// point) takes the columns of its size in points.
TEST_F(MainMenuScene, LandscapeGivesThePicturesMostOfTheHeightAndHiDpiCountsPoints) {
    VerticalListViewController* list = controller->verticalListView;
    RectTransform* canvas = engine.Find("Canvas")->GetComponent<RectTransform>();
    Screen::SetResolution(1366, 768);
    engine.RunFrame();
    const int columns = list->columns;
    const float panel = controller->topPanel->rect().height;
    EXPECT_LT(panel, 0.36f * canvas->rect().height);
    EXPECT_FLOAT_EQ(controller->topPanelHideHeight, panel - 132);
    Screen::SetResolution(2732, 1536);
    Screen::pixelsPerPoint = 2;
    engine.RunFrame();
    EXPECT_EQ(list->columns, columns);
    Screen::pixelsPerPoint = 1;
    Screen::SetResolution(540, 960);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(controller->topPanel->rect().height, MainMenuController::TOP_PANEL_HIDE_HEIGHT + 132);
    EXPECT_FLOAT_EQ(controller->topPanelHideHeight, MainMenuController::TOP_PANEL_HIDE_HEIGHT);
    Screen::Reset();
}

} // namespace
