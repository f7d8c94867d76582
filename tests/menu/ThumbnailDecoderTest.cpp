#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/storage/File.h"
#include "menu/ThumbnailDecoder.h"

namespace {

std::vector<uint8_t> SolidPng(int w, int h, Color32 color) {
    std::vector<Color32> pixels(static_cast<size_t>(w) * h, color);
    return ImageCodec::EncodePng(pixels.data(), w, h).value();
}

bool WaitFor(const ThumbnailJob& job) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!job.IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return job.IsDone();
}

class ThumbnailDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("thumb_decoder_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    ThumbnailDecoder decoder;
};

TEST_F(ThumbnailDecoderTest, DecodesOnTheWorkerRoundsCornersAndCachesOnlyWhatDecodes) {
    auto good = std::make_shared<ThumbnailJob>();
    good->bytes = SolidPng(100, 80, {200, 100, 50, 255});
    good->cachePath = Path("thumb_1");
    good->cornerRadius = 0.25f; // 20 pixels of the 80-pixel side
    auto junk = std::make_shared<ThumbnailJob>();
    junk->bytes = {'<', 'h', 't', 'm', 'l', '>'};
    junk->cachePath = Path("thumb_2");
    decoder.Submit(good);
    decoder.Submit(junk);
    ASSERT_TRUE(WaitFor(*good));
    ASSERT_TRUE(WaitFor(*junk));

    EXPECT_TRUE(good->ok);
    EXPECT_NE(good->decodedOn, std::this_thread::get_id());
    ASSERT_EQ(good->image.width, 100);
    auto alpha = [&](int x, int y) { return good->image.pixels[static_cast<size_t>(y) * 100 + x].a; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(99, 79), 0);
    EXPECT_EQ(alpha(50, 40), 255);
    EXPECT_EQ(alpha(50, 0), 255); // straight edges keep their pixels
    EXPECT_EQ(alpha(6, 6), 255);  // inside the corner's quarter circle
    EXPECT_EQ(File::ReadAllBytes(Path("thumb_1")), SolidPng(100, 80, {200, 100, 50, 255}));

    EXPECT_FALSE(junk->ok);
    EXPECT_FALSE(junk->error.empty());
    EXPECT_FALSE(File::Exists(Path("thumb_2")));
}

TEST_F(ThumbnailDecoderTest, ACachedFileThatDoesNotDecodeIsRemoved) {
    File::WriteAllBytes(Path("thumb_3"), std::vector<uint8_t>{1, 2, 3, 4});
    auto job = std::make_shared<ThumbnailJob>();
    job->readPath = Path("thumb_3");
    decoder.Submit(job);
    ASSERT_TRUE(WaitFor(*job));
    EXPECT_FALSE(job->ok);
    EXPECT_FALSE(File::Exists(Path("thumb_3")));
}

} // namespace
