#include <gtest/gtest.h>

#include <string>

#include "app/DeploymentConfig.h"
#include "app/MainMenuScene.h"
#include "catalog/AchievementBinding.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFind.h"
#include "menu/BottomMenuItem.h"
#include "menu/MainMenuController.h"
#include "menu/NewsItemDataSource.h"
#include "menu/UICategoryItem.h"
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
