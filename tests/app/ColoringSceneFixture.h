// The coloring scene built as the app builds it, on a picture served from a temporary folder, with
// fakes for the gallery, the share sheet and the clipboard. Shared by the coloring scene suites.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/ColoringScene.h"
#include "catalog/GlobalData.h"
#include "catalog/GlobalGameState.h"
#include "coloring/scene/GameController.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/GallerySaver.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ShareSheet.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "services/DialogManager.h"
#include "tests/engine/storage/TempFolder.h"
#include "tools/testserver/TestServer.h"
#include "view/FunctionButton.h"
#include "view/GlobalConstant.h"
#include "view/PanelColorController.h"

namespace coloring_scene_test {

namespace fs = std::filesystem;

constexpr int SIDE = GameController::DEFAULT_IMAGE_SIZE;
// The test picture: a vertical line at columns 1000-1001 and a horizontal one at rows 1000-1001
// cut it into four areas.
constexpr int LINE = 1000;

struct FakeGallery : GallerySaver {
    bool granted = true;
    int asked = 0;
    std::vector<std::vector<uint8_t>> saved;
    bool HasPermission() const override { return granted; }
    void RequestPermission(std::function<void(bool)> done) override {
        ++asked;
        done(granted);
    }
    Result<std::string> SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                                  const std::string& fileName) override {
        saved.push_back(png);
        return album + "/" + fileName;
    }
};

struct FakeShare : ShareSheet {
    std::vector<std::string> shared;
    Status ShareImage(const std::string& imagePath, const std::string&, const std::string&) override {
        shared.push_back(imagePath);
        return OkStatus();
    }
};

struct FakeClipboard : Clipboard {
    std::string text;
    std::string GetText() const override { return text; }
    bool SetText(const std::string& value) override {
        text = value;
        return true;
    }
};

class ColoringScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(540, 960);
        Application::persistentDataPath = data.path;
        Application::streamingAssetsPath = std::string(TINTARA_SOURCE_DIR) + "/assets";
        PlayerPrefs::Reload();
        Log::SetSink([this](Log::Level, const std::string& line) { lines.push_back(line); });
        // The host moves downloads once per frame; here the test does.
        engine.AddFrameHook(FramePhase::BeforeUpdate, [] { WebRequest::PumpAll(); });
        services.gallery = &gallery;
        services.shareSheet = &share;
        services.clipboard = &clipboard;
        WritePicture();
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& line : lines)
                std::fprintf(stderr, "log: %s\n", line.c_str());
        }
        Log::SetSink(nullptr);
        GlobalGameState::pickedItem.reset();
    }

    void WritePicture() {
        std::vector<Color32> pixels(static_cast<size_t>(SIDE) * SIDE, Color32{0, 0, 0, 0});
        std::string walls = "{\"walls\":[";
        for (int row = SIDE - 1; row >= 0; --row) {
            bool across = row == LINE || row == LINE + 1;
            Color32* line = pixels.data() + static_cast<size_t>(row) * SIDE;
            walls += "{\"row\":" + std::to_string(row) + ",\"columns\":[";
            if (across) {
                for (int x = 0; x < SIDE; ++x) {
                    line[x] = {0, 0, 0, 255};
                    walls += std::to_string(x) + (x + 1 < SIDE ? "," : "");
                }
            } else {
                line[LINE] = line[LINE + 1] = {0, 0, 0, 255};
                walls += std::to_string(LINE) + "," + std::to_string(LINE + 1);
            }
            walls += std::string("]}") + (row > 0 ? "," : "");
        }
        walls += "]}";
        auto png = ImageCodec::EncodePng(pixels.data(), SIDE, SIDE);
        ASSERT_TRUE(png);
        File::WriteAllBytes(server.Path("line.png"), *png);
        Util::WriteCompressFile(server.Path("map.gz"), walls);
    }

    std::shared_ptr<GameData> Picture(int version = 1) {
        auto item = std::make_shared<GameData>();
        item->itemID = 7;
        item->version = version;
        item->imageUrl = WebRequest::FileUrl(server.Path("line.png"));
        item->mapUrl = WebRequest::FileUrl(server.Path("map.gz"));
        return item;
    }

    // Opens the picture in the coloring scene and waits until it can be colored (or failed).
    GameController* Open(std::shared_ptr<GameData> item, bool replay = false) {
        GlobalGameState::pickedItem = std::move(item);
        GlobalGameState::requestReplay = replay;
        engine.sceneManager.RegisterScene(0, [](Engine& e) { e.CreateRoot("Library"); });
        engine.sceneManager.RegisterScene(1, [this](Engine& e) { BuildColoringScene(e, &services); });
        engine.sceneManager.LoadScene(1);
        engine.RunFrame();
        GameController* controller = Controller();
        EXPECT_TRUE(RunUntil([&] { return Controller()->IsLoaded() || Controller()->IsLoadFailed(); }));
        engine.RunFrames(30); // the curtain fades out
        return controller;
    }
    GameController* Controller() const {
        GameObject* canvas = engine.Find("Canvas");
        return canvas ? canvas->GetComponent<GameController>() : nullptr;
    }
    // A tap at a canvas pixel, reported by the zoom view as the scene would.
    void Tap(GameController* c, int x, int y) {
        PointerEventData tap;
        tap.position = c->mapLayer->GetComponent<RectTransform>()->LocalToScreenPoint(
            {static_cast<float>(x - SIDE / 2), static_cast<float>(y - SIDE / 2)});
        c->OnClicked(tap);
    }
    // One frame with a key pressed, as the host delivers it.
    void PressKey(KeyCode key, bool control = false) {
        auto hook = engine.AddFrameHook(FramePhase::Input, [key, control] {
            Input::ClearKeys();
            Input::PressKey(key, control);
        });
        engine.RunFrame();
        engine.RemoveFrameHook(hook);
        Input::ClearKeys();
    }
    Color32 Pixel(GameController* c, int x, int y) const { return c->originMaskTexture->GetPixel32(x, y); }
    void Select(GameController* c, int base, int shade) {
        c->_baseColorIndex = base;
        c->_extenColorIndex = shade;
        c->_mSelectedColor = c->panelColorController->SelectColor(base, shade);
    }
    // Frames until the condition holds. Decoding and encoding run on worker threads, so this waits
    // in wall-clock time too (up to a minute on a loaded machine) rather than for a number of frames.
    bool RunUntil(const std::function<bool()>& condition) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            engine.RunFrame();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool WaitIdle(GameController* c) {
        return RunUntil([c] { return !c->IsBusy(); });
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    TempFolder data;
    TempFolder server;
    Engine engine;
    EventSystem events{engine};
    FakeGallery gallery;
    FakeShare share;
    FakeClipboard clipboard;
    PlatformServices services;
    std::vector<std::string> lines;
};

} // namespace coloring_scene_test
