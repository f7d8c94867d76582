#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "services/DialogRateUseController.h"
#include "services/ErrorDialogController.h"
#include "services/ProgressDialog.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

class DialogManagerTest : public ServicesSceneTest {
protected:
    void SetUp() override {
        ServicesSceneTest::SetUp();
        // A button of the scene under the layer, covering the screen's middle.
        GameObject* behind = AddRect(canvasObject, "SceneButton", {0, 0}, {1080, 1920});
        behind->AddComponent<Image>();
        behind->AddComponent<Button>()->onClick.AddListener([this] { ++sceneClicks; });
        DialogLayerSettings settings;
        settings.fadeDuration = 0.2f; // 12 frames from clear to opaque, so 8 up to 0.6
        settings.maxAlpha = 0.6f;
        settings.openUrl = [this](const std::string& url) { openedUrls.push_back(url); };
        manager = BuildDialogLayer(*canvasObject, settings);
        engine.RunFrame(); // the manager starts
    }

    CanvasGroup& Layer() { return *manager->gameObject()->GetComponent<CanvasGroup>(); }
    float BackdropAlpha() { return manager->gameObject()->GetComponent<Image>()->color.a; }
    bool LayerShown() { return Layer().alpha == 1 && Layer().blocksRaycasts && Layer().interactable; }
    bool LayerHidden() { return Layer().alpha == 0 && !Layer().blocksRaycasts && !Layer().interactable; }
    float DialogAlpha(const std::string& name) { return Named(name)->GetComponent<CanvasGroup>()->alpha; }

    DialogManager* manager = nullptr;
    int sceneClicks = 0;
    std::vector<std::string> openedUrls;
};

TEST_F(DialogManagerTest, BackdropFadesToMaxAlphaAndTheLayerHides18FramesAfterTheClose) {
    EXPECT_FALSE(DialogManager::IsDialogVisible());
    DialogManager::ShowProgressDialog();
    EXPECT_TRUE(DialogManager::IsDialogVisible());
    EXPECT_TRUE(LayerShown());
    engine.RunFrames(7);
    EXPECT_LT(BackdropAlpha(), 0.6f);
    engine.RunFrame();
    EXPECT_EQ(BackdropAlpha(), 0.6f);
    EXPECT_FALSE(manager->requestOpenDialog);
    engine.RunFrames(30);
    EXPECT_EQ(BackdropAlpha(), 0.6f);
    EXPECT_TRUE(Named("ProgressDialog")->GetComponent<ProgressDialog>()->IsLoading());

    DialogManager::CloseProgressDialog();
    engine.RunFrames(7);
    EXPECT_GT(BackdropAlpha(), 0.0f);
    engine.RunFrame();
    EXPECT_EQ(BackdropAlpha(), 0.0f);
    engine.RunFrames(9);
    EXPECT_TRUE(DialogManager::IsDialogVisible()) << "0.3 s is 18 frames";
    EXPECT_EQ(Layer().alpha, 1.0f);
    EXPECT_FALSE(Layer().blocksRaycasts) << "a spinner gone leaves the screen under it to taps";
    engine.RunFrame();
    EXPECT_FALSE(DialogManager::IsDialogVisible());
    EXPECT_TRUE(LayerHidden());
    EXPECT_FALSE(Named("ProgressDialog")->GetComponent<ProgressDialog>()->IsLoading());
}

TEST_F(DialogManagerTest, ModalDialogsBlockTouchesBehindThemUntilTheLayerHides) {
    Tap("SceneButton");
    EXPECT_EQ(sceneClicks, 1);
    DialogManager::ShowProgressDialog();
    Tap("SceneButton");
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_EQ(TouchedAtCentre()->GetComponentInParent<DialogManager>(), manager);
    DialogManager::CloseProgressDialog();
    engine.RunFrames(18);
    Tap("SceneButton");
    EXPECT_EQ(sceneClicks, 2);

    // A dialog with buttons keeps the layer until it hides: a double tap on its button does not
    // reach the screen behind. A spinner has no button: the screen takes a tap as it goes.
    DialogManager::ShowErrorDialog("Oops", "Retry", nullptr);
    engine.RunFrames(20);
    DialogManager::CloseErrorDialog();
    Tap("SceneButton");
    EXPECT_EQ(sceneClicks, 2);
    engine.RunFrames(18);
    DialogManager::ShowProgressDialog();
    engine.RunFrames(20);
    DialogManager::CloseProgressDialog();
    Tap("SceneButton");
    EXPECT_EQ(sceneClicks, 3);
    // A spinner closed while an error dialog stays up leaves the layer blocking.
    DialogManager::ShowErrorDialog("Oops", "Retry", nullptr);
    DialogManager::ShowProgressDialog();
    engine.RunFrames(20);
    DialogManager::CloseProgressDialog();
    EXPECT_TRUE(LayerShown());
}

TEST_F(DialogManagerTest, ANewModalDialogStacksOverTheOpenOneAndClosingItKeepsTheBackdrop) {
    DialogManager::ShowProgressDialog();
    engine.RunFrames(2);
    DialogManager::ShowErrorDialog("Could not load", "Retry", nullptr);
    engine.RunFrames(20);
    GameObject* error = Named("ErrorDialog");
    EXPECT_EQ(manager->GetTopDialog(), error);
    EXPECT_GT(error->GetSiblingIndex(), Named("ProgressDialog")->GetSiblingIndex()) << "drawn on top";
    EXPECT_EQ(DialogAlpha("ErrorDialog"), 1.0f);
    EXPECT_EQ(DialogAlpha("ProgressDialog"), 1.0f);

    DialogManager::CloseErrorDialog();
    engine.RunFrames(40);
    EXPECT_TRUE(LayerShown()) << "the progress dialog is still up";
    EXPECT_EQ(BackdropAlpha(), 0.6f);
    EXPECT_EQ(DialogAlpha("ErrorDialog"), 0.0f);
    EXPECT_EQ(manager->GetTopDialog(), Named("ProgressDialog"));

    // The progress dialog shown again goes back on top of the error dialog.
    DialogManager::ShowErrorDialog("Again", "Retry", nullptr);
    DialogManager::CloseProgressDialog();
    DialogManager::ShowProgressDialog();
    EXPECT_EQ(manager->GetTopDialog(), Named("ProgressDialog"));
}

// The backdrop rule: a modal dialog asked for within the 0.3 s after another closed keeps the
// layer; it is never switched off under the new dialog.
TEST_F(DialogManagerTest, ADialogShownWhileAnotherIsClosingKeepsTheBackdrop) {
    for (int delay : {0, 1, 10, 17}) {
        SCOPED_TRACE(delay);
        DialogManager::ShowProgressDialog();
        engine.RunFrames(20);
        DialogManager::CloseProgressDialog();
        engine.RunFrames(delay);
        DialogManager::ShowErrorDialog("Oops", "Retry", nullptr);
        engine.RunFrames(40);
        EXPECT_TRUE(LayerShown());
        EXPECT_EQ(BackdropAlpha(), 0.6f);
        EXPECT_EQ(DialogAlpha("ErrorDialog"), 1.0f);
        DialogManager::CloseErrorDialog();
        engine.RunFrames(18);
        EXPECT_TRUE(LayerHidden());
    }
}

TEST_F(DialogManagerTest, ClosingADialogThatIsNotOpenLeavesTheOthersAlone) {
    DialogManager::ShowErrorDialog("Oops", "Retry", nullptr);
    DialogManager::CloseProgressDialog();
    DialogManager::CloseProgressDialog();
    engine.RunFrames(40);
    EXPECT_TRUE(LayerShown());
    EXPECT_EQ(BackdropAlpha(), 0.6f);
}

TEST_F(DialogManagerTest, RetryRunsTheLastCallbackOnceEvenWhenPressedTwice) {
    int first = 0, second = 0;
    DialogManager::ShowErrorDialog("Oops... LOAD GAME DATA ERROR", "Retry", [&] { ++first; });
    DialogManager::ShowErrorDialog("Oops... LOAD GAME DATA ERROR", "Retry", [&] { ++second; });
    engine.RunFrames(20);
    auto* error = Named("ErrorDialog")->GetComponent<ErrorDialogController>();
    EXPECT_EQ(error->lbAction->text, "Retry");
    EXPECT_EQ(error->lbMessage->text, "Oops... LOAD GAME DATA ERROR");
    Tap("btnRetry");
    Tap("btnRetry");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Presses on the closed dialog's button, even called directly, run nothing more.
    manager->OnButtonRetryClicked();
    EXPECT_EQ(second, 1);
    engine.RunFrames(18);
    EXPECT_TRUE(LayerHidden());
}

TEST_F(DialogManagerTest, ARetryThatFailsAgainKeepsItsNewCallbackAndTheDialog) {
    int attempts = 0;
    std::function<void()> retry = [&] {
        ++attempts;
        DialogManager::ShowErrorDialog("Still offline", "Retry", retry);
    };
    DialogManager::ShowErrorDialog("Offline", "Retry", retry);
    engine.RunFrames(20);
    Tap("btnRetry");
    engine.RunFrames(40);
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(LayerShown());
    EXPECT_EQ(DialogAlpha("ErrorDialog"), 1.0f);
    Tap("btnRetry");
    EXPECT_EQ(attempts, 2);
}

TEST_F(DialogManagerTest, AnErrorDialogWithoutCallbackOnlyCloses) {
    DialogManager::ShowErrorDialog("Oops", "OK", nullptr);
    engine.RunFrames(20);
    Tap("btnRetry");
    engine.RunFrames(18);
    EXPECT_TRUE(LayerHidden());
}

TEST_F(DialogManagerTest, RateUsOpensTheStorePageOnceAndTheCopyGoesAwayAfterItsHide) {
    DialogManager::ShowRateUsDialog("https://store.example/app");
    engine.RunFrames(20);
    ASSERT_NE(UiFind::FindObject(engine, "DialogRateUs"), nullptr);
    Tap("btnOpenUrl");
    Tap("btnOpenUrl");
    EXPECT_EQ(openedUrls, std::vector<std::string>{"https://store.example/app"});
    engine.RunFrames(20);
    EXPECT_EQ(UiFind::FindObject(engine, "DialogRateUs", true), nullptr);
    EXPECT_TRUE(LayerHidden());

    DialogManager::ShowRateUsDialog("https://store.example/app");
    engine.RunFrames(20);
    Tap("btnClose");
    engine.RunFrames(20);
    EXPECT_EQ(UiFind::FindObject(engine, "DialogRateUs", true), nullptr);
    EXPECT_EQ(openedUrls.size(), 1u);
}

TEST_F(DialogManagerTest, ADialogDestroyedWithoutSayingSoIsForgottenAndTheLayerHides) {
    DialogManager::ShowRateUsDialog("https://store.example/app");
    engine.RunFrames(20);
    GameObject* dialog = Named("DialogRateUs");
    ASSERT_NE(dialog, nullptr);
    // Without its controller nothing tells the manager; the copy goes all the same.
    GameObject::Destroy(dialog->GetComponent<DialogRateUseController>());
    engine.RunFrame();
    GameObject::Destroy(dialog);
    engine.RunFrame();
    EXPECT_TRUE(manager->GetOpenDialogs().empty());
    EXPECT_FALSE(DialogManager::HandleBack());
    engine.RunFrames(20);
    EXPECT_TRUE(LayerHidden());
    EXPECT_FALSE(DialogManager::IsDialogVisible());
    Tap("SceneButton");
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(DialogManagerTest, MusicDialogFromTheColoringSceneGoesBehindTheOtherDialogs) {
    int closed = 0;
    manager->onSelectMusicDialogClosed = [&] { ++closed; };
    DialogManager::ShowProgressDialog();
    DialogManager::ShowMusicSelectionDialog(true);
    GameObject* music = Named("DialogMusicSelection");
    EXPECT_EQ(music->GetSiblingIndex(), 0);
    EXPECT_EQ(manager->GetTopDialog(), Named("ProgressDialog"));
    DialogManager::CloseProgressDialog();
    engine.RunFrames(20);
    EXPECT_EQ(manager->GetTopDialog(), music);
    Tap("DialogMusicSelection/btnClose");
    Tap("DialogMusicSelection/btnClose");
    EXPECT_EQ(closed, 1);
    engine.RunFrames(20);
    EXPECT_EQ(UiFind::FindObject(engine, "DialogMusicSelection", true), nullptr);
    EXPECT_TRUE(LayerHidden());

    DialogManager::ShowMusicSelectionDialog(false);
    EXPECT_EQ(manager->GetTopDialog(), Named("DialogMusicSelection"));
}

TEST_F(DialogManagerTest, BackClosesOnlyATopDialogThatHasACloseAction) {
    struct Case {
        const char* name;
        std::function<void()> open;
        bool closes;
    };
    const std::vector<Case> cases{
        {"nothing open", [] {}, false},
        {"progress", [] { DialogManager::ShowProgressDialog(); }, false},
        {"error", [] { DialogManager::ShowErrorDialog("Oops", "Retry", [] {}); }, false},
        {"rate-us", [] { DialogManager::ShowRateUsDialog("https://store.example/app"); }, true},
        {"music", [] { DialogManager::ShowMusicSelectionDialog(false); }, true},
        {"error over rate-us",
         [] {
             DialogManager::ShowRateUsDialog("https://store.example/app");
             DialogManager::ShowErrorDialog("Oops", "Retry", [] {});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        engine.RunFrames(20);
        GameObject* top = manager->GetTopDialog();
        size_t open = manager->GetOpenDialogs().size();
        EXPECT_EQ(DialogManager::HandleBack(), c.closes);
        EXPECT_EQ(manager->GetOpenDialogs().size(), c.closes ? open - 1 : open);
        if (!c.closes) {
            EXPECT_EQ(manager->GetTopDialog(), top);
        }
        // Clear the stage for the next case.
        DialogManager::CloseProgressDialog();
        DialogManager::CloseErrorDialog();
        while (DialogManager::HandleBack()) {
        }
        engine.RunFrames(40);
        EXPECT_TRUE(LayerHidden());
    }
}

} // namespace

// Without a dialog layer in the scene the operations do nothing (and say so in the log).
TEST(DialogManagerWithoutLayer, OperationsDoNothing) {
    ASSERT_EQ(DialogManager::instance, nullptr);
    DialogManager::ShowToast("Hello", 2);
    DialogManager::ShowProgressDialog();
    DialogManager::ShowErrorDialog("Oops", "Retry", [] { FAIL(); });
    DialogManager::CloseErrorDialog();
    DialogManager::ShowRateUsDialog("https://store.example/app");
    DialogManager::ShowMusicSelectionDialog(true);
    EXPECT_FALSE(DialogManager::IsDialogVisible());
    EXPECT_FALSE(DialogManager::HandleBack());
}
