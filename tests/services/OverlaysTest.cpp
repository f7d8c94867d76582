#include <gtest/gtest.h>

#include <memory>

#include "catalog/GameData.h"
#include "catalog/GlobalGameState.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "services/CanvasScaleController.h"
#include "services/FadePanel.h"
#include "services/NormalButtonController.h"
#include "services/OverlayBuilder.h"
#include "services/PanelBlockTouchController.h"
#include "services/PanelContinueController.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

class OverlaysTest : public ServicesSceneTest {
protected:
    void SetUp() override {
        ServicesSceneTest::SetUp();
        GlobalGameState::Reset();
        GameObject* behind = AddRect(canvasObject, "SceneButton", {0, 0}, {1080, 1920});
        behind->AddComponent<Image>();
        behind->AddComponent<Button>();
    }
    void TearDown() override { GlobalGameState::Reset(); }
};

TEST_F(OverlaysTest, CurtainBlocksFromTheStartOfItsFadeInUntilItsFadeOutStarts) {
    auto* curtain = BuildPanelBlockTouch(*canvasObject, CurtainStart::Hidden);
    curtain->fadeDuration = 0.25f; // 15 frames
    auto& group = *curtain->gameObject()->GetComponent<CanvasGroup>();
    engine.RunFrame();
    EXPECT_EQ(curtain->fadeFrameCount, 15);
    EXPECT_EQ(TouchedAtCentre()->name, "SceneButton");

    PanelBlockTouchController::AnimateFadeIn();
    EXPECT_EQ(TouchedAtCentre(), curtain->gameObject()) << "blocks at once";
    engine.RunFrames(14);
    EXPECT_LT(group.alpha, 1.0f);
    EXPECT_EQ(TouchedAtCentre(), curtain->gameObject()) << "still blocking while it fades in";
    engine.RunFrame();
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_FALSE(curtain->requestFadeIn);

    // Fading out it reveals a scene that is ready: a tap reaches it from the first step.
    PanelBlockTouchController::AnimateFadeOut();
    engine.RunFrame();
    EXPECT_GT(group.alpha, 0.9f);
    EXPECT_EQ(TouchedAtCentre()->name, "SceneButton") << "taps go through while it fades out";
    engine.RunFrames(13);
    EXPECT_GT(group.alpha, 0.0f);
    // A scene change asked for under the fading curtain blocks again at once.
    PanelBlockTouchController::AnimateFadeIn();
    EXPECT_EQ(TouchedAtCentre(), curtain->gameObject());
    PanelBlockTouchController::AnimateFadeOut();
    engine.RunFrame();
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(curtain->IsBlocking());
    EXPECT_EQ(TouchedAtCentre()->name, "SceneButton");
}

TEST_F(OverlaysTest, ACurtainFadeAskedForInAFrameShowsInItAndKeepsItsLengthOnSlowFrames) {
    auto* curtain = BuildPanelBlockTouch(*canvasObject, CurtainStart::Shown);
    curtain->fadeDuration = 0.25f; // 15 frames at 60 fps
    auto& group = *curtain->gameObject()->GetComponent<CanvasGroup>();
    engine.RunFrame();
    EXPECT_TRUE(PanelBlockTouchController::HasFadedIn());

    // A routine (a screen built under the curtain) asks for the fade: that frame draws its first step.
    curtain->StartRoutine([]() -> Routine {
        co_await WaitFrame{};
        PanelBlockTouchController::AnimateFadeOut();
    }());
    engine.RunFrame();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f - curtain->fadeSpeed);
    engine.RunFrames(14);
    EXPECT_EQ(group.alpha, 0.0f);

    // Frames twice as slow as counted: each moves the fade by its share of the quarter second, so
    // it takes half the frames; one long frame (a scene's first drawing) moves it two steps at most.
    PanelBlockTouchController::AnimateFadeIn();
    EXPECT_FALSE(PanelBlockTouchController::HasFadedIn());
    Time::deltaTime = 10 * Time::FIXED_STEP;
    curtain->LateUpdate();
    EXPECT_FLOAT_EQ(group.alpha, 2 * curtain->fadeSpeed);
    int slowFrames = 1, lastStepFrames = 0;
    for (; slowFrames < 15 && !PanelBlockTouchController::HasFadedIn(); ++slowFrames) {
        Time::deltaTime = 2 * Time::FIXED_STEP;
        // Told before the step: a scene may go in the frame whose drawing shows the curtain opaque.
        lastStepFrames += PanelBlockTouchController::FadesInThisFrame();
        curtain->LateUpdate();
    }
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(slowFrames, 8); // 15 steps' worth: 2 for the long frame, then 2 a frame
    EXPECT_EQ(lastStepFrames, 1);
}

TEST_F(OverlaysTest, ASceneStartsUnderItsCurtain) {
    auto* curtain = BuildPanelBlockTouch(*canvasObject);
    EXPECT_EQ(PanelBlockTouchController::instance, curtain);
    EXPECT_EQ(curtain->gameObject()->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(TouchedAtCentre(), curtain->gameObject());
}

TEST_F(OverlaysTest, FadePanelFadesInWholeFramesAndBlocksOnlyWhenFullyShown) {
    GameObject* panel = AddRect(canvasObject, "pnlMessage", {0, 0}, {1080, 1920});
    panel->AddComponent<Image>();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* fade = panel->AddComponent<FadePanel>();
    fade->duration = 0.5f;
    EXPECT_EQ(fade->totalFrameCount, -1);
    fade->HidePanel();
    engine.RunFrame();
    EXPECT_EQ(fade->totalFrameCount, 30);

    fade->requestFadeIn = true;
    engine.RunFrames(29);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    engine.RunFrame();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts && group->interactable);

    fade->FadeOut();
    engine.RunFrames(29);
    EXPECT_TRUE(group->blocksRaycasts);
    engine.RunFrame();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts || group->interactable);

    fade->ShowPanel();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

class PanelContinueTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        panel = BuildPanelContinue(*canvasObject, [this] {
            ++plays;
            replayWhenPlayed = GlobalGameState::requestReplay;
        });
        panel->animateDuration = 0.25f; // 15 frames
        engine.RunFrame();
        picture = std::make_shared<GameData>();
        picture->itemID = 42;
        picture->isFinished = true;
    }
    float PanelY() { return GetRectTransform(panel->gameObject())->anchoredPosition.y; }

    PanelContinueController* panel = nullptr;
    std::shared_ptr<GameData> picture;
    int plays = 0;
    bool replayWhenPlayed = false;
};

TEST_F(PanelContinueTest, TheTwoButtonsSetTheReplayRequestAndThenStartTheGame) {
    struct Case {
        const char* button;
        bool replay;
    };
    for (Case c : {Case{"btnContinue", false}, Case{"btnReplay", true}}) {
        SCOPED_TRACE(c.button);
        plays = 0;
        GlobalGameState::requestReplay = !c.replay;
        panel->OnGameItemSelected(picture, nullptr);
        engine.RunFrames(15);
        Tap(c.button);
        EXPECT_EQ(plays, 1);
        EXPECT_EQ(replayWhenPlayed, c.replay) << "set before the game starts";
        EXPECT_EQ(GlobalGameState::requestReplay, c.replay);

        // After a cancel neither button does anything.
        panel->OnCancel();
        GlobalGameState::requestReplay = !c.replay;
        panel->OnButtonContinueClicked();
        panel->OnButtonReplayClicked();
        EXPECT_EQ(plays, 1);
        EXPECT_EQ(GlobalGameState::requestReplay, !c.replay);
        engine.RunFrames(15);
    }
}

TEST_F(PanelContinueTest, SlidesUpAndDownInWholeFramesWithTheBlockingLayerWhileAPictureIsRemembered) {
    float hidden = PanelY();
    EXPECT_EQ(panel->moveDistance, 300);
    EXPECT_FALSE(panel->IsPanelContinueVisible());

    panel->OnGameItemSelected(picture, nullptr);
    EXPECT_TRUE(panel->IsPanelContinueVisible());
    engine.RunFrames(14);
    EXPECT_LT(PanelY(), hidden + 300);
    engine.RunFrame();
    EXPECT_EQ(PanelY(), hidden + 300);
    EXPECT_EQ(UiFind::FindObject(engine, "panelBlockTouch"), panel->panelBlockTouch);

    // A tap on the dimmed layer cancels.
    Tap("panelBlockTouch");
    EXPECT_FALSE(panel->IsPanelContinueVisible());
    EXPECT_EQ(panel->selectedItem, nullptr);
    engine.RunFrames(15);
    EXPECT_EQ(PanelY(), hidden);
}

TEST_F(PanelContinueTest, APictureTappedWhileThePanelSlidesDownStillEndsAtTheRestingPlaces) {
    float hidden = PanelY();
    panel->OnGameItemSelected(picture, nullptr);
    engine.RunFrames(15);
    panel->OnCancel();
    engine.RunFrames(7);
    panel->OnGameItemSelected(picture, nullptr);
    engine.RunFrames(30);
    EXPECT_EQ(PanelY(), hidden + 300);
    panel->OnCancel();
    engine.RunFrames(30);
    EXPECT_EQ(PanelY(), hidden);
}

TEST_F(PanelContinueTest, BackCancelsThePanelOnlyWhenItIsUp) {
    EXPECT_FALSE(panel->HandleBack());
    panel->OnGameItemSelected(picture, nullptr);
    EXPECT_TRUE(panel->HandleBack());
    EXPECT_FALSE(panel->IsPanelContinueVisible());
}

TEST_F(PanelContinueTest, TheTopInsetIsAddedToTheSlideInLayoutUnits) {
    // A second panel on a screen with a 96-pixel notch at half the layout's scale.
    Screen::SetResolution(540, 960);
    Screen::safeArea = Rect(0, 0, 540, 960 - 96);
    canvasObject->AddComponent<CanvasScaler>(); // 1080 units across 540 pixels
    canvas->RunLayout();
    auto* notched = BuildPanelContinue(*canvasObject, [] {});
    engine.RunFrame();
    EXPECT_EQ(notched->moveDistance, 300 + 2 * 96);
    EXPECT_EQ(notched->totalFrameCount, 15);
}

TEST_F(OverlaysTest, PressingAPlainButtonPlaysItsPressAnimation) {
    auto* panel = BuildPanelContinue(*canvasObject, [] {});
    engine.RunFrame();
    panel->OnGameItemSelected(std::make_shared<GameData>(), nullptr);
    engine.RunFrames(20);
    GameObject* button = Named("btnContinue");
    Color base = button->GetComponent<Image>()->color;
    auto rect = UiFind::ScreenRect(*button);
    ASSERT_TRUE(rect);
    events.InjectPointerDown(0, rect->center());
    engine.RunFrame();
    EXPECT_TRUE(button->GetComponent<Animator>()->IsInState(NormalButtonController::BUTTON_ANIMATION));
    engine.RunFrames(3);
    EXPECT_LT(button->GetComponent<Image>()->color.r, base.r) << "darker while pressed";
    events.InjectPointerUp(0, rect->center());
    engine.RunFrames(20);
    EXPECT_EQ(button->GetComponent<Image>()->color, base) << "back to its color";
}

TEST(CanvasScaleController, TabletsLayOutTheCanvas1536UnitsWidePhonesKeepTheirs) {
    struct Case {
        int width, height;
        float dpi;
        float referenceWidth;
    };
    // A 10-inch 4:3 tablet; a phone; a large but long screen counts as a phone.
    for (Case c : {Case{1536, 2048, 256, 1536}, Case{1080, 1920, 420, 1080}, Case{1200, 2600, 200, 1080}}) {
        SCOPED_TRACE(c.width);
        Screen::Reset();
        Screen::SetResolution(c.width, c.height);
        Screen::dpi = c.dpi;
        Engine engine;
        GameObject* root = engine.CreateRoot("Canvas");
        auto* scaler = root->AddComponent<CanvasScaler>();
        root->AddComponent<CanvasScaleController>();
        EXPECT_EQ(scaler->referenceResolution.x, c.referenceWidth);
        EXPECT_EQ(scaler->referenceResolution.y, 1920);
    }
    Screen::Reset();
}

} // namespace
