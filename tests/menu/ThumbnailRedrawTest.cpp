// The redraw of an interrupted picture: the two versions painted from their region files, twenty
// regions a frame, the request keys, and inputs that are missing, malformed or of another size.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "catalog/GameData.h"
#include "coloring/ColorDataList.h"
#include "coloring/FinishedPieceDataList.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/storage/PlayerPrefs.h"
#include "menu/ThumbnailRedraw.h"
#include "tests/engine/storage/TempFolder.h"
#include "view/GlobalConstant.h"

namespace {

// Every picture and region file a test writes uses this size unless the test is about a wrong one;
// the walls, stripes and bands below are all derived from it.
constexpr int SIZE = ThumbnailRedraw::DEFAULT_IMAGE_SIZE;
constexpr int ID = 4242;
constexpr int STRIPE = 40; // version 1: a wall column every 40 pixels makes 52 stripes

// A bare component, needed only because a routine has to be started on one; Redraw starts its
// routine here.
class Host : public Component {};

// One flat color over the whole picture. The bytes come back as a string so that
// File::WriteAllText can store them and the malformed inputs test can keep them in a table beside
// plain text.
std::string Png(int width, int height, Color32 color) {
    std::vector<Color32> pixels(static_cast<size_t>(width) * height, color);
    auto png = ImageCodec::EncodePng(pixels.data(), width, height);
    return std::string(png.value().begin(), png.value().end());
}

// A decoding failure is recorded but does not stop the test; the caller then gets an empty image,
// so check its width before reading pixels with At.
DecodedImage ReadPng(const std::string& path) {
    auto bytes = File::ReadAllBytes(path);
    auto image = ImageCodec::DecodePng(bytes.data(), bytes.size());
    EXPECT_TRUE(image) << path;
    return image ? image.value() : DecodedImage{};
}

// No bounds check: x and row must lie inside the image. Pixels are stored row after row, and the
// cast makes the index be computed in size_t.
Color32 At(const DecodedImage& image, int x, int row) {
    return image.pixels[static_cast<size_t>(row) * image.width + x];
}

// Each test writes a full set of inputs with WriteVersion1 or WriteVersion2, spoils or ages one of
// them if needed, runs Redraw, then checks the outcome, the request keys and the output files.
// Writing the inputs has to come first, since it would overwrite a spoiled file.
class ThumbnailRedrawTest : public ::testing::Test {
protected:
    // Application and PlayerPrefs are static and outlive a test, so the path moves to this test's
    // folder first, then the preferences are reloaded, and only then are the request keys set.
    void SetUp() override {
        Application::persistentDataPath = data.path;
        PlayerPrefs::Reload();
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_THUMB, ID);
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, 1);
        engine = std::make_unique<Engine>();
        host = engine->CreateRoot("MainMenu")->AddComponent<Host>();
    }
    // The engine goes before the other members. Left to the destructor it would outlive redraw,
    // which is declared after it and which a started routine still refers to.
    void TearDown() override { engine.reset(); }

    std::string Path(const std::string& name) const { return data.Path(name); }

    // Version 1: walls down the whole picture every STRIPE columns; `colored` stripes listed in the
    // record, one color per ten stripes.
    void WriteVersion1(int colored) {
        std::string walls = "{\"walls\":[";
        std::string columns;
        // Starts at STRIPE, not 0: the picture's left edge bounds stripe 0, so walls are needed
        // only between stripes.
        for (int c = STRIPE; c < SIZE; c += STRIPE)
            columns += (columns.empty() ? "" : ",") + std::to_string(c);
        for (int row = SIZE - 1; row >= 0; --row)
            walls += std::string(row == SIZE - 1 ? "" : ",") + "{\"row\":" + std::to_string(row) +
                     ",\"columns\":[" + columns + "]}";
        walls += "]}";
        Util::WriteCompressFile(Path(GameData::GetMapUrl(ID)), walls);
        ColorDataList list;
        FinishedPieceDataList record;
        for (int stripe = 0; stripe * STRIPE < SIZE; ++stripe) {
            // A new color opens at stripes 0, 10, 20 and so on, with red rising by 20. Stripe 44
            // falls in the fifth: 20 * (44 / 10 + 1) = 100. Stripe 0 always opens one, so
            // colors.back() below is valid.
            if (stripe % 10 == 0) {
                ColorData color;
                color.r = 20 * (stripe / 10 + 1);
                color.g = 100;
                color.b = 200;
                color.index = stripe / 10 + 1;
                list.colors.push_back(color);
            }
            TextRegion region;
            region.index = 1000 + stripe;
            // The box leaves out the wall column: stripe 1 has its wall at 40 and its region from
            // 41 to 78.
            region.x = stripe * STRIPE + 1;
            region.width = STRIPE - 2;
            region.height = SIZE;
            list.colors.back().regions.push_back(region);
            // The recorded point is the middle of the stripe, clear of the walls, at height 100.
            // Stripe 44 gets x = 44 * 40 + 20 = 1780.
            if (stripe < colored)
                record.dataList.push_back(
                    FinishedPiece::CreatePiece(region.index, stripe * STRIPE + STRIPE / 2, 100));
        }
        Util::WriteCompressFile(Path(GameData::GetPieceUrl(ID)), list.ToJson());
        File::WriteAllText(Path(GameData::GetFinishedPieceUrl(ID)), record.ToJson());
        File::WriteAllText(Path(GameData::GetImageUrl(ID)), Png(SIZE, SIZE, {0, 0, 0, 0}));
        colors = list;
    }

    // Version 2: a region texture of three bands keyed (10,0,0), (20,0,0), (30,0,0) from the bottom;
    // the record colors the first and the third.
    void WriteVersion2() {
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, 2);
        std::vector<Color32> pixels(static_cast<size_t>(SIZE) * SIZE);
        // Integer division sorts the rows into bands: row * 3 / SIZE is 0, 1 or 2, which gives a
        // red of 10, 20 or 30. The regions below carry the same red values as their keys.
        for (int row = 0; row < SIZE; ++row)
            for (int x = 0; x < SIZE; ++x)
                pixels[static_cast<size_t>(row) * SIZE + x] =
                    Color32(static_cast<uint8_t>(10 * (1 + row * 3 / SIZE)), 0, 0, 255);
        auto png = ImageCodec::EncodePng(pixels.data(), SIZE, SIZE);
        File::WriteAllBytes(Path(GameData::GetMapUrl(ID)), png.value());
        ColorDataList list;
        ColorData color;
        color.r = 250;
        color.index = 1;
        for (int band = 0; band < 3; ++band) {
            TextRegion region;
            region.index = band + 1;
            region.r = 10 * (band + 1);
            color.regions.push_back(region);
        }
        list.colors.push_back(color);
        Util::WriteCompressFile(Path(GameData::GetPieceUrl(ID)), list.ToJson());
        FinishedPieceDataList record;
        record.dataList.push_back(FinishedPiece::CreatePiece(1, 50, 10));
        record.dataList.push_back(FinishedPiece::CreatePiece(3, 50, SIZE - 10));
        record.dataList.push_back(FinishedPiece::CreatePiece(77, 50, SIZE / 2)); // no such region
        File::WriteAllText(Path(GameData::GetFinishedPieceUrl(ID)), record.ToJson());
        // Solid green, unlike the record's red of 250, so a test can tell which of the two the
        // thumbnail took its color from.
        File::WriteAllText(Path(GameData::GetOriginImage(ID)), Png(SIZE, SIZE, {0, 200, 0, 255}));
        File::WriteAllText(Path(GameData::GetImageUrl(ID)), Png(SIZE, SIZE, {0, 0, 0, 0}));
    }

    // Runs the redraw to its end; returns the regions painted in each frame that painted any.
    std::vector<int> Redraw(int version) {
        std::vector<int> perFrame;
        bool done = false;
        // The lambda captures nothing and takes what it needs as parameters: a coroutine keeps its
        // parameters in its own frame, but not the closure it was called on. The two references
        // must stay valid while the routine runs.
        auto run = [](ThumbnailRedraw& r, int version, bool& done) -> Routine {
            co_await r.AsyncDrawWorkOnGameStart(ID, version);
            done = true;
        };
        host->StartRoutine(run(redraw, version, done));
        // Starts at 0 and not at the current count, so regions painted as early as StartRoutine
        // are counted with the first frame.
        int before = 0;
        for (int frame = 0; frame < 20000 && !done; ++frame) {
            engine->RunFrame();
            if (redraw.GetRegionsPainted() != before)
                perFrame.push_back(redraw.GetRegionsPainted() - before);
            before = redraw.GetRegionsPainted();
            // Gives real time to pass between frames. With 20000 frames, a redraw that never ends
            // fails the check below after at least four seconds.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(done);
        return perFrame;
    }
    // The default of -1 differs from ID, so a missing key counts as not set.
    bool KeysSet() const {
        return PlayerPrefs::GetInt(GlobalConstant::REQUEST_DRAW_THUMB, -1) == ID &&
               PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION);
    }
    // Not the opposite of KeysSet: if just one key is left, both return false.
    bool KeysCleared() const {
        return !PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_THUMB) &&
               !PlayerPrefs::HasKey(GlobalConstant::REQUEST_DRAW_GAME_VERSION);
    }
    // Either output is enough to return true, so a false result means neither file exists.
    bool Wrote() const {
        return File::Exists(Path(GameData::GetFinishedWork(ID))) ||
               File::Exists(Path(GameData::GetThumbUrl(ID)));
    }

    TempFolder data;
    std::unique_ptr<Engine> engine;
    Host* host = nullptr;
    ThumbnailRedraw redraw;
    ColorDataList colors;
};

} // namespace

TEST_F(ThumbnailRedrawTest, FortyFiveRegionsOfAVersionOnePicturePaintOverThreeFrames) {
    // 45 is two full frames of twenty and a rest of five, and is below 52, so some stripes stay
    // unrecorded.
    WriteVersion1(45);
    EXPECT_EQ(Redraw(1), (std::vector<int>{20, 20, 5}));
    EXPECT_EQ(redraw.GetLastOutcome(), ThumbnailRedraw::Outcome::Drawn);
    EXPECT_TRUE(KeysCleared());

    DecodedImage work = ReadPng(Path(GameData::GetFinishedWork(ID)));
    ASSERT_EQ(work.width, SIZE);
    // Stripe 0 in the first color, stripe 44 in the fifth, stripe 45 (not recorded) left clear.
    EXPECT_EQ(At(work, STRIPE / 2, 100), Color32(20, 100, 200, 255));
    // The recorded point is at height 100, so color at row 1500 shows that the fill ran along the
    // stripe.
    EXPECT_EQ(At(work, 44 * STRIPE + STRIPE / 2, 1500), Color32(100, 100, 200, 255));
    EXPECT_EQ(At(work, 45 * STRIPE + STRIPE / 2, 100), Color32(0, 0, 0, 0));
    DecodedImage thumb = ReadPng(Path(GameData::GetThumbUrl(ID)));
    EXPECT_EQ(thumb.width, ThumbnailRedraw::THUMB_SIZE);
    EXPECT_EQ(thumb.height, ThumbnailRedraw::THUMB_SIZE);
}

TEST_F(ThumbnailRedrawTest, AVersionTwoPictureMarksItsRecordedRegionsFromTheRegionTexture) {
    WriteVersion2();
    // The record has three pieces, but 77 matches no region and is not counted.
    EXPECT_EQ(Redraw(2), (std::vector<int>{2}));
    EXPECT_EQ(redraw.GetLastOutcome(), ThumbnailRedraw::Outcome::Drawn);
    EXPECT_TRUE(KeysCleared());
    DecodedImage work = ReadPng(Path(GameData::GetFinishedWork(ID)));
    // The work holds opaque black marks for recorded regions, not the color from the list.
    EXPECT_EQ(At(work, 50, 10), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(work, 50, SIZE / 2), Color32(0, 0, 0, 0));
    EXPECT_EQ(At(work, 50, SIZE - 10), Color32(0, 0, 0, 255));
    // The thumbnail shows the reference colors where the regions were colored.
    DecodedImage thumb = ReadPng(Path(GameData::GetThumbUrl(ID)));
    ASSERT_EQ(thumb.width, ThumbnailRedraw::THUMB_SIZE);
    EXPECT_EQ(At(thumb, 10, 2).g, 200);
    EXPECT_EQ(At(thumb, 10, ThumbnailRedraw::THUMB_SIZE / 2).a, 0);
}

TEST_F(ThumbnailRedrawTest, AnEmptyRecordKeepsTheKeysForTheNextLoad) {
    WriteVersion1(3);
    // The file exists but is empty, which is a different case from a missing record: that one
    // clears the keys.
    File::WriteAllText(Path(GameData::GetFinishedPieceUrl(ID)), "");
    Redraw(1);
    EXPECT_EQ(redraw.GetLastOutcome(), ThumbnailRedraw::Outcome::EmptyRecord);
    EXPECT_TRUE(KeysSet());
    EXPECT_FALSE(Wrote());
}

TEST_F(ThumbnailRedrawTest, AMissingInputClearsTheKeysAndWritesNothing) {
    for (const std::string& file : {GameData::GetPieceUrl(ID), GameData::GetMapUrl(ID),
                                    GameData::GetImageUrl(ID), GameData::GetFinishedPieceUrl(ID)}) {
        SCOPED_TRACE(file);
        // The previous pass cleared both keys. Without setting them again, KeysCleared would hold
        // from the second pass on whatever the redraw did.
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_THUMB, ID);
        PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_GAME_VERSION, 1);
        WriteVersion1(3);
        File::Delete(Path(file));
        Redraw(1);
        EXPECT_EQ(redraw.GetLastOutcome(), ThumbnailRedraw::Outcome::MissingInputs);
        EXPECT_TRUE(KeysCleared());
        EXPECT_FALSE(Wrote());
    }
}

TEST_F(ThumbnailRedrawTest, MalformedInputsOrAnotherPictureSizeEndTheRedrawAndKeepTheKeys) {
    // Each entry replaces one input and leaves the others good. The last is a valid PNG whose only
    // fault is its size.
    const std::vector<std::pair<std::string, std::string>> faults{
        {GameData::GetPieceUrl(ID), "not gzip"},
        {GameData::GetFinishedPieceUrl(ID), "{\"dataList\":5}"},
        {GameData::GetFinishedPieceUrl(ID), "1,two,3"},
        {GameData::GetMapUrl(ID), "not gzip either"},
        {GameData::GetImageUrl(ID), Png(1024, 1024, {0, 0, 0, 0})},
    };
    for (const auto& [file, text] : faults) {
        // The text is cut to 20 characters because the last entry is a whole PNG.
        SCOPED_TRACE(file + ": " + text.substr(0, 20));
        // Restores the file spoiled in the previous pass. The keys need no such reset, as a failed
        // redraw keeps them.
        WriteVersion1(3);
        File::WriteAllText(Path(file), text);
        Redraw(1);
        EXPECT_EQ(redraw.GetLastOutcome(), ThumbnailRedraw::Outcome::Failed);
        EXPECT_TRUE(KeysSet());
        EXPECT_FALSE(Wrote());
    }
}

TEST_F(ThumbnailRedrawTest, AVersionTwoRegionTextureOfAnotherSizeIsNotPainted) {
    WriteVersion2();
    // The texture decodes, and its color is the key of the recorded first region, so the size
    // alone is what stops the painting.
    File::WriteAllText(Path(GameData::GetMapUrl(ID)), Png(512, 512, {10, 0, 0, 255}));
    Redraw(2);
    EXPECT_EQ(redraw.GetLastOutcome(), ThumbnailRedraw::Outcome::Failed);
    EXPECT_FALSE(Wrote());
}

TEST_F(ThumbnailRedrawTest, ASavedWorkNewerThanTheRecordIsKept) {
    WriteVersion1(3);
    const std::string work = Path(GameData::GetFinishedWork(ID));
    const std::string userWork = Png(SIZE, SIZE, {1, 2, 3, 255});
    File::WriteAllText(work, userWork);
    namespace fs = std::filesystem;
    // Files written in quick succession can have nearly equal times, so the work is dated from the
    // record's own time, five seconds later.
    fs::last_write_time(work, fs::last_write_time(Path(GameData::GetFinishedPieceUrl(ID))) +
                                  std::chrono::seconds(5));
    Redraw(1);
    EXPECT_EQ(redraw.GetLastOutcome(), ThumbnailRedraw::Outcome::KeptNewerWork);
    EXPECT_EQ(File::ReadAllText(work), userWork);
    EXPECT_FALSE(File::Exists(Path(GameData::GetThumbUrl(ID))));
    EXPECT_TRUE(KeysCleared());

    // An older work is the one the redraw replaces.
    PlayerPrefs::SetInt(GlobalConstant::REQUEST_DRAW_THUMB, ID);
    // The work's bytes are still the same; only its time moves, from five seconds after the record
    // to five before, and that alone turns KeptNewerWork into Drawn.
    fs::last_write_time(work, fs::last_write_time(Path(GameData::GetFinishedPieceUrl(ID))) -
                                  std::chrono::seconds(5));
    Redraw(1);
    EXPECT_EQ(redraw.GetLastOutcome(), ThumbnailRedraw::Outcome::Drawn);
    EXPECT_NE(File::ReadAllText(work), userWork);
}
