#include <gtest/gtest.h>

#include <filesystem>

#include "coloring/scene/RateUsSchedule.h"
#include "coloring/scene/WorkImages.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// A canvas as the coloring leaves it: one opaque red area, a line whose soft edge is half
// transparent, and nothing elsewhere.
std::shared_ptr<Texture2D> Canvas() {
    auto canvas = std::make_shared<Texture2D>(WorkImages::DEFAULT_IMAGE_SIZE, WorkImages::DEFAULT_IMAGE_SIZE);
    canvas->Fill({0, 0, 0, 0});
    for (int y = 0; y < 1024; ++y) {
        Color32* row = canvas->Row(y);
        for (int x = 0; x < 1024; ++x)
            row[x] = {220, 30, 30, 255};
        row[1024] = {0, 0, 0, 128}; // the line's soft edge
        row[1025] = {0, 0, 0, 255};
    }
    return canvas;
}

std::shared_ptr<Texture2D> LineArt() {
    auto art = std::make_shared<Texture2D>(WorkImages::DEFAULT_IMAGE_SIZE, WorkImages::DEFAULT_IMAGE_SIZE);
    art->Fill({0, 0, 0, 0});
    for (int y = 0; y < WorkImages::DEFAULT_IMAGE_SIZE; ++y) {
        art->Row(y)[1024] = {0, 0, 0, 128};
        art->Row(y)[1025] = {0, 0, 0, 255};
    }
    return art;
}

TEST(WorkImages, TheFinalImageIsOpaqueWithWhiteWhereNothingIsColored) {
    auto materials = WorkMaterials::Create();
    auto image = WorkImages::FinalImage(materials, Canvas(), LineArt());
    ASSERT_EQ(image->width(), 1024);
    ASSERT_EQ(image->height(), 1024);
    for (const Color32& p : image->GetPixels32())
        ASSERT_EQ(p.a, 255);
    EXPECT_EQ(image->GetPixel32(100, 100), (Color32{220, 30, 30, 255}));   // colored
    EXPECT_EQ(image->GetPixel32(900, 900), (Color32{255, 255, 255, 255})); // nothing colored
    Color32 edge = image->GetPixel32(512, 100);                            // the soft line edge
    EXPECT_LT(edge.r, 200);
}

TEST(WorkImages, TheThumbnailKeepsTheColorsUnderTheLineArt) {
    auto materials = WorkMaterials::Create();
    auto thumb = WorkImages::Thumbnail(materials, Canvas(), LineArt());
    ASSERT_EQ(thumb->width(), WorkImages::THUMB_SIZE);
    EXPECT_EQ(thumb->GetPixel32(50, 50), (Color32{220, 30, 30, 255}));
    EXPECT_EQ(thumb->GetPixel32(400, 400).a, 0);
}

TEST(WorkImages, ThePackagedSparkleIsAFullSizeImage) {
    Application::streamingAssetsPath = std::string(TINTARA_SOURCE_DIR) + "/assets";
    auto sparkle = WorkImages::LoadSparkle();
    EXPECT_EQ(sparkle->width(), WorkImages::DEFAULT_IMAGE_SIZE);
    EXPECT_EQ(sparkle->height(), WorkImages::DEFAULT_IMAGE_SIZE);
}

TEST(WorkImages, AKeptSparkleGivesThePixelsOfTheWholeOneAndIsMadeOncePerSize) {
    Application::streamingAssetsPath = std::string(TINTARA_SOURCE_DIR) + "/assets";
    auto materials = WorkMaterials::Create();
    auto canvas = Canvas();
    for (int size : {WorkImages::THUMB_SIZE, WorkImages::DEFAULT_HALF_IMAGE_SIZE}) {
        auto kept = WorkImages::SparkleAt(size);
        EXPECT_EQ(WorkImages::SparkleAt(size), kept) << size;
        auto fromWhole = WorkImages::SparkleColors(materials, canvas, WorkImages::LoadSparkle(), size);
        auto fromKept = WorkImages::SparkleColors(materials, canvas, kept, size);
        EXPECT_EQ(fromKept->GetPixels32(), fromWhole->GetPixels32()) << size;
    }
}

class RateUs : public ::testing::Test {
protected:
    void SetUp() override {
        Application::persistentDataPath = folder.path;
        PlayerPrefs::Reload();
    }
    void TearDown() override { PlayerPrefs::Reload(); }
    // Which of the next `games` finished games prompt, as a string of 0 and 1.
    std::string Prompts(const std::vector<int>& delays, int games) {
        std::string out;
        for (int i = 0; i < games; ++i)
            out += RateUsSchedule::Advance(total, delays) ? '1' : '0';
        return out;
    }
    TempFolder folder;
    int total = 0;
};

TEST_F(RateUs, PromptsFollowTheListAndItsPositionIsStored) {
    EXPECT_EQ(Prompts({2, 5}, 12), "010000100001");
    EXPECT_EQ(PlayerPrefs::GetInt(RateUsSchedule::CURRENT_DELAY_FINISHED), 1);
}

TEST_F(RateUs, AListOfOnePromptsEveryGameAndKeepsItsIndex) {
    EXPECT_EQ(Prompts({1}, 3), "111");
    EXPECT_EQ(PlayerPrefs::GetInt(RateUsSchedule::CURRENT_DELAY_FINISHED), 0);
}

TEST_F(RateUs, AStoredPositionBeyondTheListUsesItsLastEntry) {
    PlayerPrefs::SetInt(RateUsSchedule::CURRENT_DELAY_FINISHED, 9);
    EXPECT_EQ(Prompts({2, 3}, 6), "001001");
}

TEST_F(RateUs, AnEmptyListOrAZeroEntryNeverPrompts) {
    EXPECT_EQ(Prompts({}, 3), "000");
    EXPECT_EQ(Prompts({0}, 3), "000");
}

} // namespace
