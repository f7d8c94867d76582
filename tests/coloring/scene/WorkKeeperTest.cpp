/*
 * Checks that storing a work writes its canvas and its thumbnail, and lists the picture as
 * finished only when both were written. The fixture builds one solid red work for picture 7, which
 * tests store either through the coroutine AsyncStore, stepped by a runner, or at once through
 * KeepNow. Failures are provoked by putting a folder where a file should go.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "catalog/GlobalData.h"
#include "coloring/scene/WorkKeeper.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/TempFolder.h"
#include "view/GlobalConstant.h"

namespace {

namespace fs = std::filesystem;

class WorkKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::persistentDataPath = data.path;
        Application::streamingAssetsPath = std::string(TINTARA_SOURCE_DIR) + "/assets";
        // Must follow the path change, so that preferences come from this test's folder.
        PlayerPrefs::Reload();
        work.picture = std::make_shared<GameData>();
        work.picture->itemID = 7;
        auto canvas =
            std::make_shared<Texture2D>(WorkImages::DEFAULT_IMAGE_SIZE, WorkImages::DEFAULT_IMAGE_SIZE);
        canvas->Fill({200, 30, 30, 255});
        auto lineArt =
            std::make_shared<Texture2D>(WorkImages::DEFAULT_IMAGE_SIZE, WorkImages::DEFAULT_IMAGE_SIZE);
        lineArt->Fill({0, 0, 0, 0});
        work.canvas = canvas;
        work.lineArt = lineArt;
        work.materials = WorkMaterials::Create();
    }
    DiskFailure Store(WorkKeeper::Kind kind) {
        std::optional<DiskFailure> result;
        RoutineRunner runner;
        // The work is passed by value, so the fixture keeps its own for another store. The picture
        // inside is a shared pointer, which is why a test can see isFinished change through
        // work.picture.
        runner.Start([](WorkKeeper::Work w, WorkKeeper::Kind k, std::optional<DiskFailure>& out) -> Routine {
            out = co_await WorkKeeper::AsyncStore(std::move(w), k);
        }(work, kind, result));
        for (int i = 0; i < 60000 && !result; ++i) {
            runner.StepAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(result);
        // A store that does not finish in time is reported as CannotWrite, so a test expecting
        // None fails as well.
        return result.value_or(DiskFailure::CannotWrite);
    }

    TempFolder data;
    WorkKeeper::Work work;
};

TEST_F(WorkKeeperTest, AStoredWorkHasItsCanvasItsThumbnailAndItsPlaceInBothLists) {
    EXPECT_EQ(Store(WorkKeeper::Kind::Changed), DiskFailure::None);
    EXPECT_TRUE(File::Exists(data.Path("finished_7")));
    EXPECT_TRUE(File::Exists(data.Path("thumb_7")));
    EXPECT_TRUE(work.picture->isFinished);
    EXPECT_TRUE(GlobalData::IsGameFinished(7));
}

// Any part of the work that cannot be written leaves the picture unlisted, whichever part it was.
TEST_F(WorkKeeperTest, APartThatCannotBeWrittenLeavesThePictureUnlisted) {
    for (const char* part : {"finished_7", "thumb_7"}) {
        // The previous round left a folder in place of one part, and remove_all is needed because
        // that folder is not empty. Only the part under test may be blocked.
        fs::remove_all(data.Path("finished_7"));
        fs::remove_all(data.Path("thumb_7"));
        fs::create_directories(data.Path(std::string(part) + "/kept"));
        EXPECT_EQ(Store(WorkKeeper::Kind::Changed), DiskFailure::CannotWrite) << part;
        EXPECT_FALSE(GlobalData::IsGameFinished(7)) << part;
    }
}

TEST_F(WorkKeeperTest, AStartOverWithoutChangesUnlistsThePictureAndReplacesItsWork) {
    ASSERT_EQ(Store(WorkKeeper::Kind::Changed), DiskFailure::None);
    // Kept for comparison: a start over must overwrite the stored canvas, not merely unlist the
    // picture and leave the old colors on disk.
    auto before = File::ReadAllBytes(data.Path("finished_7"));
    auto fresh = std::make_shared<Texture2D>(WorkImages::DEFAULT_IMAGE_SIZE, WorkImages::DEFAULT_IMAGE_SIZE);
    fresh->Fill({0, 0, 0, 0});
    work.canvas = fresh;
    EXPECT_EQ(Store(WorkKeeper::Kind::StartedOver), DiskFailure::None);
    EXPECT_FALSE(GlobalData::IsGameFinished(7));
    EXPECT_FALSE(work.picture->isFinished);
    EXPECT_NE(File::ReadAllBytes(data.Path("finished_7")), before);
}

TEST_F(WorkKeeperTest, APauseKeepsEverythingAtOnceAndAsksTheMenuToRedrawTheThumbnail) {
    EXPECT_EQ(WorkKeeper::KeepNow(work, WorkKeeper::Kind::Changed), DiskFailure::None);
    EXPECT_TRUE(File::Exists(data.Path("finished_7")));
    EXPECT_TRUE(File::Exists(data.Path("thumb_7")));
    // The default of 0 differs from the picture's id, so reading 7 proves that the request was
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalConstant::REQUEST_DRAW_THUMB, 0), 7);
    EXPECT_TRUE(GlobalData::IsGameFinished(7));

    // Only the thumbnail is blocked now; the canvas can still be written, and the picture must end
    // up unlisted all the same.
    fs::remove_all(data.Path("thumb_7"));
    fs::create_directories(data.Path("thumb_7/kept"));
    // The first KeepNow listed the picture, so it is taken off here; otherwise the last check
    // would see that earlier listing.
    GlobalData::RemoveFromFinished(*work.picture);
    EXPECT_EQ(WorkKeeper::KeepNow(work, WorkKeeper::Kind::Changed), DiskFailure::CannotWrite);
    EXPECT_FALSE(GlobalData::IsGameFinished(7));
}

} // namespace
