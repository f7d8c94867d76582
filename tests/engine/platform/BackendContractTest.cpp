// The platform contracts with fakes and nothing of SDL: this suite does not link the SDL target.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/ImageCodec.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Backend.h"
#include "engine/platform/GallerySaver.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/WindowCoordinates.h"
#include "engine/storage/File.h"

namespace {

// A backend that draws nothing: its "frame" is whatever the test puts in pixels.
class FakeBackend : public Backend {
public:
    const char* GetName() const override { return "fake"; }
    bool IsHeadless() const override { return true; }
    Time::Clock GetClock() const override { return Time::Clock::Virtual; }
    int GetWidth() const override { return 2; }
    int GetHeight() const override { return 2; }
    UiRenderer& GetUiRenderer() override { std::abort(); }
    void BeginDraw() override {}
    void EndDraw() override {}
    void Present() override {}
    void PollInput(std::vector<PointerInput>& pointers, std::vector<KeyInput>& keys) override {
        TakeQueued(pointers, keys);
    }
    bool IsCloseRequested() const override { return false; }
    Result<std::vector<Color32>> ReadPixels() const override {
        if (pixels.empty())
            return Error{"no frame"};
        return pixels;
    }
    std::vector<Color32> pixels;
};

TEST(BackendContract, ScreenshotIsThePngOfWhatTheBackendReads) {
    FakeBackend backend;
    std::string path = (std::filesystem::path(TINTARA_BINARY_DIR) / "backend_contract_shot.png").string();
    Status failed = backend.SaveScreenshot(path);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().find("no frame"), std::string::npos);
    EXPECT_FALSE(File::Exists(path));

    backend.pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    ASSERT_TRUE(backend.SaveScreenshot(path));
    auto bytes = File::ReadAllBytes(path);
    auto image = ImageCodec::DecodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->pixels, backend.pixels);
    std::filesystem::remove(path);
}

TEST(BackendContract, ScriptedKeysAndPointersArriveInOrderOnce) {
    FakeBackend backend;
    backend.QueueInput({PointerAction::Down, 0, {1, 2}, 0, 0});
    backend.QueueKey({KeyCode::Z, true});
    backend.QueueKey({KeyCode::Escape, false});
    std::vector<PointerInput> pointers;
    std::vector<KeyInput> keys;
    backend.PollInput(pointers, keys);
    ASSERT_EQ(pointers.size(), 1u);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].code, KeyCode::Z);
    EXPECT_TRUE(keys[0].control);
    EXPECT_EQ(keys[1].code, KeyCode::Escape);
    pointers.clear();
    keys.clear();
    backend.PollInput(pointers, keys);
    EXPECT_TRUE(pointers.empty());
    EXPECT_TRUE(keys.empty());
}

TEST(WindowCoordinates, FlipBetweenTopLeftAndBottomLeftOrigins) {
    constexpr float H = 100;
    EXPECT_EQ(WindowCoordinates::ToScreen({30, 70}, H), Vector2(30, 30));
    EXPECT_EQ(WindowCoordinates::ToWindow(WindowCoordinates::ToScreen({12.5f, 99}, H), H),
              Vector2(12.5f, 99));
    // A screen rectangle from y 10 to 50 has its window top at 100 - 50.
    Rect window = WindowCoordinates::ToWindow(Rect(10, 10, 40, 40), H);
    EXPECT_EQ(window.x, 10);
    EXPECT_EQ(window.y, 50);
    EXPECT_EQ(window.width, 40);
    EXPECT_EQ(window.height, 40);
    EXPECT_EQ(WindowCoordinates::FlipRow(0, 48), 47);
    EXPECT_EQ(WindowCoordinates::FlipRow(47, 48), 0);
}

// The ask-for-access path as a screen meets it where the user says no.
class RefusingGallery : public GallerySaver {
public:
    bool HasPermission() const override { return false; }
    void RequestPermission(std::function<void(bool)> done) override {
        ++asked;
        done(false);
    }
    Result<std::string> SaveImage(const std::vector<uint8_t>&, const std::string&,
                                  const std::string&) override {
        return Error{"gallery access denied"};
    }
    int asked = 0;
};

class NamedNetwork : public AdNetwork {
public:
    explicit NamedNetwork(std::string name) : name(std::move(name)) {}
    const std::string& GetProvider() const override { return name; }
    void Initialize(const AdNetworkConfig&) override {}
    bool IsInitialized() const override { return false; }
    void LoadRewardedVideo(const std::string&) override {}
    bool IsRewardedVideoReady(const std::string&) const override { return false; }
    void ShowRewardedVideo(const std::string&) override {}
    std::string name;
};

TEST(PlatformServices, FakesStandInForEveryService) {
    RefusingGallery gallery;
    NamedNetwork first("admob");
    NamedNetwork second("colony");
    PlatformServices services;
    services.gallery = &gallery;
    services.adNetworks = {&first, nullptr, &second};
    EXPECT_EQ(services.FindAdNetwork("colony"), &second);
    EXPECT_EQ(services.FindAdNetwork("chartboost"), nullptr);

    bool answer = true;
    services.gallery->RequestPermission([&](bool granted) { answer = granted; });
    EXPECT_FALSE(answer);
    EXPECT_EQ(gallery.asked, 1);
    EXPECT_FALSE(services.gallery->SaveImage({1, 2, 3}, "Tintara", "image_1.png"));
}

} // namespace
