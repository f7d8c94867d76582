/*
 * Checks how a picture's files are cached and opened: what counts as missing, which downloaded
 * bodies are kept, which image the canvas starts from, and what a failed opening leaves behind.
 * One temporary folder serves as the app's data folder and a second plays the server through file
 * URLs, so no network is involved. Most tests plant files at the paths the loader reports and then
 * ask it what it makes of them. Openings are coroutines, so Await steps a runner until their
 * result arrives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "coloring/scene/PictureLoader.h"
#include "coloring/scene/WorkImages.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/storage/IOException.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int SIDE = WorkImages::DEFAULT_IMAGE_SIZE;

class PictureLoaderTest : public ::testing::Test {
protected:
    // The data path is a process-wide setting, so it must point at this test's own folder before a
    // loader is asked for a path.
    void SetUp() override { Application::persistentDataPath = data.path; }

    // Only the URLs are set here; the files they name exist once a test writes them into the
    // server folder.
    std::shared_ptr<GameData> Picture(int version = 1) {
        auto item = std::make_shared<GameData>();
        item->itemID = 7;
        item->version = version;
        item->imageUrl = WebRequest::FileUrl(server.Path("line.png"));
        item->mapUrl = WebRequest::FileUrl(server.Path("map.gz"));
        return item;
    }
    // A served file, fetched as the scene fetches it.
    std::shared_ptr<WebRequest> Fetch(const std::string& name, const std::vector<uint8_t>& body) {
        // The body has to be on disk before the request starts, because the file URL reads it from
        // there. PumpUntilDone then blocks, so callers get a finished request.
        File::WriteAllBytes(server.Path(name), body);
        auto request = WebRequest::Get(WebRequest::FileUrl(server.Path(name)));
        EXPECT_TRUE(WebRequest::PumpUntilDone(*request));
        return request;
    }
    static std::vector<uint8_t> Png(int side) {
        std::vector<Color32> pixels(static_cast<size_t>(side) * side, Color32{0, 0, 0, 0});
        return ImageCodec::EncodePng(pixels.data(), side, side).value();
    }
    // Runs the task on a runner, as a scene would, until it hands its result back.
    template <typename T> T Await(Task<T> task) {
        std::optional<T> result;
        RoutineRunner runner;
        // The lambda captures nothing and takes the task and the result slot as parameters,
        // because parameters live in the coroutine frame while captures would die with the
        // temporary lambda. The slot is declared before the runner, so it also outlives the
        // routine that writes to it.
        runner.Start([](Task<T> t, std::optional<T>& out) -> Routine {
            out = co_await std::move(t);
        }(std::move(task), result));
        // Each round sleeps at least 1 ms to give work on other threads time to finish, so the
        // wait lasts a minute or more before it gives up.
        for (int i = 0; i < 60000 && !result; ++i) {
            runner.StepAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(result);
        return std::move(*result);
    }

    TempFolder data;
    TempFolder server;
};

TEST_F(PictureLoaderTest, TheWallMapComesFirstAndNothingCachedIsFetchedAgain) {
    PictureLoader loader(Picture());
    auto missing = loader.MissingFiles();
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_FALSE(missing[0].image);
    EXPECT_TRUE(missing[1].image);

    // Two bytes are no complete gzip stream, yet the map is no longer listed: a file's presence is
    // what counts here, and its content is judged only when it is opened.
    File::WriteAllBytes(loader.WallMapPath(), std::vector<uint8_t>{0x1f, 0x8b});
    ASSERT_EQ(loader.MissingFiles().size(), 1u);
    EXPECT_TRUE(loader.MissingFiles()[0].image);

    auto noMap = Picture(2);
    noMap->mapUrl.clear();
    EXPECT_EQ(PictureLoader(noMap).MissingFiles().size(), 1u); // a version 2 picture may have no map
}

TEST_F(PictureLoaderTest, OnlyAWholeBodyOfTheRightKindIsCached) {
    PictureLoader loader(Picture());
    const PictureLoader::MissingFile art{loader.LineArtPath(), "", true};
    const PictureLoader::MissingFile map{loader.WallMapPath(), "", false};
    struct Case {
        const char* what;
        PictureLoader::MissingFile file;
        std::vector<uint8_t> body;
        bool kept;
    } cases[] = {
        {"a PNG line art", art, Png(4), true},
        {"an HTML page as line art", art, {'<', 'h', 't', 'm', 'l', '>'}, false},
        {"an empty body", art, {}, false},
        {"gzip as line art", art, {0x1f, 0x8b, 8, 0}, false},
        {"a gzip wall map", map, {0x1f, 0x8b, 8, 0}, true},
        {"a PNG as wall map", map, Png(4), false},
    };
    // Keep looks at the kind of body, not at whether it is usable: four gzip bytes pass as a wall
    // map, and a 4 pixel PNG passes as line art although an opening would refuse its size.
    for (const Case& c : cases) {
        // Clears what an earlier case kept, or the first PNG would still be there when the HTML
        // case expects no file. Removing a path that does not exist is no error.
        fs::remove(c.file.path);
        auto failure = loader.Keep(c.file, *Fetch("body", c.body));
        EXPECT_EQ(!failure, c.kept) << c.what;
        EXPECT_EQ(File::Exists(c.file.path), c.kept) << c.what;
        if (failure) {
            EXPECT_EQ(failure->disk, DiskFailure::None) << c.what << ": not the disk's fault";
        }
    }
}

TEST_F(PictureLoaderTest, AFileThatCannotBeWrittenIsTheDisksFault) {
    PictureLoader loader(Picture());
    // A folder now stands where the line art should go, and the entry inside keeps it from being
    // replaced or removed like an empty one.
    fs::create_directories(loader.LineArtPath() + "/kept");
    auto failure = loader.Keep({loader.LineArtPath(), "", true}, *Fetch("line.png", Png(4)));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->disk, DiskFailure::CannotWrite);
}

TEST_F(PictureLoaderTest, TheCanvasStartsFromTheSavedWorkUnlessStartedOverOrSetAside) {
    PictureLoader loader(Picture());
    EXPECT_EQ(loader.CanvasSource(false, false), loader.LineArtPath()); // no saved work yet
    File::WriteAllBytes(loader.SavedWorkPath(), Png(4));
    EXPECT_EQ(loader.CanvasSource(false, false), loader.SavedWorkPath());
    // Either flag alone is enough to pass over the saved work, even though its file is still
    // there.
    EXPECT_EQ(loader.CanvasSource(true, false), loader.LineArtPath());
    EXPECT_EQ(loader.CanvasSource(false, true), loader.LineArtPath());
}

TEST_F(PictureLoaderTest, AnOpeningDecodesBothAndSetsAnUnreadableSavedWorkAside) {
    auto item = Picture();
    PictureLoader loader(item);
    // The line art needs the full side length, since an opening fails on any other size and would
    // never get as far as the saved work.
    File::WriteAllBytes(loader.LineArtPath(), Png(SIDE));
    Util::WriteCompressFile(loader.WallMapPath(), std::string("{\"walls\":[{\"row\":5,\"columns\":[1]}]}"));
    File::WriteAllText(loader.SavedWorkPath(), "not a picture");

    // Starts false so that decoding tries the saved work; the opening turns it true once that file
    // proves unreadable, and still delivers a canvas.
    bool unreadable = false;
    auto opened =
        Await(PictureLoader::AsyncOpen(loader, loader.StartDecoding(false, unreadable), unreadable));
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(opened->lineArt->width(), SIDE);
    EXPECT_TRUE(opened->walls && opened->walls->IsWall(5, 1));
    ASSERT_TRUE(opened->canvas);
    EXPECT_TRUE(unreadable);
    EXPECT_FALSE(File::Exists(loader.SavedWorkPath())); // set aside under another name, not deleted
    // The line art and the wall map account for two entries, so a third is the saved work under
    // its new name.
    EXPECT_GT(std::distance(fs::directory_iterator(data.path), fs::directory_iterator()), 2);
}

TEST_F(PictureLoaderTest, APrefetchIsTakenOnceByTheOpeningOfTheSamePictureAndCanvas) {
    auto item = Picture();
    PictureLoader loader(item);
    EXPECT_FALSE(PictureLoader::Prefetch(item, false)); // nothing cached: the scene downloads first
    File::WriteAllBytes(loader.LineArtPath(), Png(SIDE));
    Util::WriteCompressFile(loader.WallMapPath(), std::string("{\"walls\":[{\"row\":5,\"columns\":[1]}]}"));
    // Without a saved work, starting over and continuing would both begin from the line art, and
    // the startOver case below would have no different canvas to ask for.
    File::WriteAllBytes(loader.SavedWorkPath(), Png(SIDE));

    auto other = Picture();
    other->itemID = 8;
    struct Case {
        std::shared_ptr<GameData> opened;
        bool startOver;
        bool taken;
    };
    // The prefetch is made for picture 7 without starting over. The first case matches both, the
    // second differs in the canvas and the third in the picture, so only the first may take it.
    for (const Case& c : {Case{item, false, true}, Case{item, true, false}, Case{other, false, false}}) {
        ASSERT_TRUE(PictureLoader::Prefetch(item, false));
        auto decoding = PictureLoader(c.opened).StartDecoding(c.startOver, false);
        EXPECT_EQ(decoding.prefetched, c.taken) << c.opened->itemID << " " << c.startOver;
        // Taken or not, it is gone: a later opening decodes afresh.
        EXPECT_FALSE(loader.StartDecoding(false, false).prefetched);
    }

    // The loop used up or dropped each earlier prefetch, so a new one is needed to follow it
    // through a whole opening.
    ASSERT_TRUE(PictureLoader::Prefetch(item, false));
    bool unreadable = false;
    auto decoding = loader.StartDecoding(false, unreadable);
    ASSERT_TRUE(decoding.prefetched);
    // Read before the decoding is moved into the opening, after which it must not be relied on.
    EXPECT_EQ(decoding.canvasSource, loader.SavedWorkPath());
    auto opened = Await(PictureLoader::AsyncOpen(loader, std::move(decoding), unreadable));
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_TRUE(opened->walls && opened->walls->IsWall(5, 1));
    EXPECT_EQ(opened->canvas->width(), SIDE);
}

TEST(PictureLoaderProgress, TheLineSaysHowMuchArrivedOfHowMuchOnceKnown) {
    struct Case {
        int64_t received, expected;
        const char* line;
    };
    // An expected size of -1 means unknown, which leaves out the "of" part. Received bytes round
    // down, so 5000 / 1024 = 4.88 shows as 4, while a whole of 1000 bytes shows as 1 KB and not as
    // 0.
    for (const Case& c : {Case{0, -1, "0 KB"}, Case{5000, -1, "4 KB"}, Case{0, 620 * 1024, "0 of 620 KB"},
                          Case{300 * 1024, 620 * 1024, "300 of 620 KB"}, Case{1000, 1000, "0 of 1 KB"},
                          Case{900 * 1024, 620 * 1024, "900 of 900 KB"}}) // more than said: never past whole
        EXPECT_EQ(PictureLoader::ProgressLine(c.received, c.expected), c.line)
            << c.received << " " << c.expected;
}

TEST_F(PictureLoaderTest, ABrokenPictureIsForgottenAndAFailedForgettingIsRaised) {
    auto item = Picture();
    PictureLoader loader(item);
    File::WriteAllBytes(loader.LineArtPath(), Png(16)); // not 2048 px
    Util::WriteCompressFile(loader.WallMapPath(), std::string("{\"walls\":[]}"));
    bool unreadable = false;
    auto opened =
        Await(PictureLoader::AsyncOpen(loader, loader.StartDecoding(false, unreadable), unreadable));
    EXPECT_FALSE(opened);
    // With both files gone, MissingFiles lists them again and the next opening can download fresh
    // copies.
    EXPECT_FALSE(File::Exists(loader.LineArtPath()));
    EXPECT_FALSE(File::Exists(loader.WallMapPath()));

    // The map's place is a folder: the line art still goes, then the failure is raised.
    File::WriteAllBytes(loader.LineArtPath(), Png(16));
    fs::create_directories(loader.WallMapPath() + "/kept");
    EXPECT_THROW(loader.ForgetCachedFiles(), IOException);
    EXPECT_FALSE(File::Exists(loader.LineArtPath()));
}

} // namespace
