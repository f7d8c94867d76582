#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "coloring/scene/DiskFailure.h"
#include "engine/ui/Text.h"
#include "services/ErrorDialogController.h"
#include "services/PanelBlockTouchController.h"
#include "services/ProgressDialog.h"
#include "services/ToastDialogController.h"
#include "tests/app/ColoringSceneFixture.h"
#include "view/UIZoomImage.h"

namespace {

using namespace coloring_scene_test;

// The coloring scene when the disk, a cached file or the first opening of the run works against it.
class ColoringSceneFaults : public ColoringScene {
protected:
    bool IsOpen(Component* dialog) const {
        const auto& open = DialogManager::instance->GetOpenDialogs();
        return std::find(open.begin(), open.end(), dialog->gameObject()) != open.end();
    }
    ErrorDialogController* ErrorDialog() const { return DialogManager::instance->errorDialog; }
    bool OffersSecondChoice(const std::string& caption) const {
        auto* error = ErrorDialog();
        return IsOpen(error) && error->btnSecond->gameObject()->activeInHierarchy() &&
               error->lbSecondAction->text == caption;
    }
    // The texts of the toasts on screen.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        std::vector<ToastDialogController*> toasts;
        engine.Find("Canvas")->GetComponentsInChildren(toasts);
        for (auto* toast : toasts)
            texts.push_back(toast->lbTitle->text);
        return texts;
    }
};

// A cached line art that does not decode is deleted so Retry downloads it again; when deleting fails
// too, the user still gets the error dialog with the curtain up and no spinner left turning.
TEST_F(ColoringSceneFaults, AFailingCleanUpOfABrokenPictureStillEndsInTheErrorDialog) {
    auto item = Picture(2);
    item->mapUrl.clear(); // a version 2 picture without a wall map downloads none
    File::WriteAllBytes(data.Path("image_7"), std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    fs::create_directories(data.Path("getgoogle_7/kept")); // unlink fails on a folder
    GameController* c = Open(item);
    ASSERT_TRUE(c->IsLoadFailed());
    EXPECT_FALSE(IsOpen(DialogManager::instance->progressDialog));
    EXPECT_TRUE(IsOpen(ErrorDialog()));
    EXPECT_FALSE(PanelBlockTouchController::instance->IsBlocking());
}

// A failed download offers Back beside Retry, so a touch user is never left with Escape alone.
TEST_F(ColoringSceneFaults, AFailedDownloadOffersBackBesideRetry) {
    auto item = Picture();
    item->imageUrl = WebRequest::FileUrl(server.Path("missing.png"));
    GameController* c = Open(item);
    ASSERT_TRUE(c->IsLoadFailed());
    ASSERT_TRUE(OffersSecondChoice("Back"));
    EXPECT_EQ(ErrorDialog()->lbMessage->text, GlobalConstant::ERROR_LOAD_GAME_DATA);
    DialogManager::instance->OnButtonSecondClicked();
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Library") != nullptr; }));
}

// A picture file that cannot be written to the data folder is the disk's fault, not the internet's.
TEST_F(ColoringSceneFaults, APictureThatCannotBeCachedSaysTheDiskFailed) {
    fs::create_directories(data.Path("image_7/kept"));
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoadFailed());
    EXPECT_EQ(ErrorDialog()->lbMessage->text, DiskFailures::MESSAGE_PICTURE_CANNOT_WRITE);
    EXPECT_TRUE(OffersSecondChoice("Back"));
}

// A thumbnail that cannot be written leaves the work unkept: not listed, told, and tried again on Next.
TEST_F(ColoringSceneFaults, AThumbnailThatCannotBeWrittenIsAFailedStoreRetriedOnNext) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    fs::create_directories(data.Path("thumb_7/kept"));
    c->OnButtonDoneClicked();
    ASSERT_TRUE(RunUntil([&] { return c->IsFinishShown(); }));
    EXPECT_FALSE(GlobalData::IsGameFinished(7));
    EXPECT_TRUE(c->gameChanged);
    EXPECT_EQ(c->GetStoreFailure(), DiskFailure::CannotWrite);
    EXPECT_EQ(Toasts(), std::vector<std::string>{DiskFailures::MESSAGE_CANNOT_WRITE});

    fs::remove_all(data.Path("thumb_7"));
    c->OnButtonNextClicked();
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Library") != nullptr; }));
    EXPECT_TRUE(GlobalData::IsGameFinished(7));
    EXPECT_TRUE(File::Exists(data.Path("thumb_7")));
}

// Back after a store that failed offers to try again or to leave without saving; leaving keeps
// nothing and lists nothing.
TEST_F(ColoringSceneFaults, BackAfterAFailedStoreOffersToLeaveWithoutSaving) {
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    Tap(c, 500, 500);
    fs::create_directories(data.Path("finished_7/kept"));
    c->OnButtonBackClicked();
    ASSERT_TRUE(RunUntil([&] { return OffersSecondChoice(GameController::LEAVE_WITHOUT_SAVING); }));
    EXPECT_EQ(ErrorDialog()->lbMessage->text, DiskFailures::MESSAGE_CANNOT_WRITE);
    EXPECT_TRUE(c->gamePlaying);

    // Trying again fails the same way and asks again; then the user leaves.
    DialogManager::instance->OnButtonRetryClicked();
    engine.RunFrames(2);
    ASSERT_TRUE(RunUntil([&] { return OffersSecondChoice(GameController::LEAVE_WITHOUT_SAVING); }));
    DialogManager::instance->OnButtonSecondClicked();
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Library") != nullptr; }));
    EXPECT_FALSE(GlobalData::IsGameFinished(7));
}

TEST(DiskFailures, AFullDiskAsksForSpaceAndAnythingElseCannotWrite) {
    struct Case {
        int error;
        DiskFailure failure;
    } cases[] = {{ENOSPC, DiskFailure::NoSpace},
                 {EDQUOT, DiskFailure::NoSpace},
                 {EROFS, DiskFailure::CannotWrite},
                 {EIO, DiskFailure::CannotWrite},
                 {EISDIR, DiskFailure::CannotWrite}};
    for (const Case& c : cases) {
        std::string what = std::string("cannot write 'finished_7': ") + std::strerror(c.error);
        EXPECT_EQ(DiskFailures::Of(what), c.failure) << what;
    }
    EXPECT_STRNE(DiskFailures::WorkMessage(DiskFailure::NoSpace),
                 DiskFailures::WorkMessage(DiskFailure::CannotWrite));
}

// On the first opening of a run the zoom view has not yet worked out its resting place when the
// picture is placed; the picture must rest where every later recentering (Done, zoom reset) puts it.
TEST_F(ColoringSceneFaults, TheFirstOpeningRestsWhereDoneRecentersThePicture) {
    Screen::safeArea = Rect{0, 60, 540, 900}; // a bottom inset makes the resting place move
    UIZoomImage::OFFSET_POSITION_Y = 0;       // as at the start of the process
    GameController* c = Open(Picture());
    ASSERT_TRUE(c->IsLoaded());
    float opened = c->uiZoomImage->GetComponent<RectTransform>()->localPosition().y;
    EXPECT_NE(UIZoomImage::OFFSET_POSITION_Y, 0);
    EXPECT_FLOAT_EQ(opened, UIZoomImage::OFFSET_POSITION_Y);
    c->OnButtonDoneClicked();
    ASSERT_TRUE(RunUntil([&] { return c->IsFinishShown(); }));
    EXPECT_FLOAT_EQ(c->uiZoomImage->GetComponent<RectTransform>()->localPosition().y, opened);
}

} // namespace
