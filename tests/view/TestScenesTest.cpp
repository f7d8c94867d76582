/*
 * Builds small object trees in memory, writes the files their controllers load into a private
 * folder, runs engine frames and then reads back labels, buttons, material values and pixels.
 * Files and paths have to be in place before the first frame, since loading happens while frames
 * run. The helpers redirect two process-wide settings, the streaming-assets path and the log sink,
 * and put the path back and clear the sink when they go out of scope.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "coloring/ColorDataList.h"
#include "coloring/UINumberController.h"
#include "engine/core/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "view/TestController.h"
#include "view/TestGameController.h"
#include "view/TestMaskShader.h"
#include "view/TextItemDataSource.h"

namespace fs = std::filesystem;

namespace {

// The position is the region's top left corner; the controllers work out the center from it and
// the size.
TextRegion Region(int index, int x, int y, int w, int h) {
    TextRegion region;
    region.index = index;
    region.x = x, region.y = y, region.width = w, region.height = h;
    return region;
}

ColorData Color(int index, std::vector<TextRegion> regions) {
    ColorData color;
    color.index = index;
    color.regions = std::move(regions);
    return color;
}

// A folder of packaged files of the test's own; the streaming-assets folder points there meanwhile.
class PackagedFolder {
public:
    PackagedFolder() : saved(Application::streamingAssetsPath) {
        folder = fs::path(TINTARA_BINARY_DIR) / ("test_scenes_" + std::to_string(::getpid()));
        // Process numbers are reused, so a folder left by an earlier run may carry the same name;
        // its files would make a missing resource look present.
        fs::remove_all(folder);
        fs::create_directories(folder / "resources" / "test");
        Application::streamingAssetsPath = folder.string();
    }
    // The path is static and outlives this object, so it is restored before the folder it points
    // to disappears.
    ~PackagedFolder() {
        Application::streamingAssetsPath = saved;
        fs::remove_all(folder);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        File::WriteAllText(Path(name), text);
    }

private:
    std::string saved;
    fs::path folder;
};

// Keeps error lines and drops the other levels. The sink holds a pointer to this object, so it
// must not be copied or moved while it listens, and the destructor has to take the sink away.
struct LogCapture {
    LogCapture() {
        Log::SetSink([this](Log::Level level, const std::string& line) {
            if (level == Log::Level::Error)
                errors.push_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    std::vector<std::string> errors;
};

class TestControllerTest : public ::testing::Test {
protected:
    // Builds the tree but runs no frame, so a test can still write or leave out the resource
    // before the controller looks for it.
    void SetUp() override {
        GameObject* root = engine.CreateRoot("Canvas");
        root->AddComponent<RectTransform>();
        GameObject* layer = root->CreateChild("textLayer");
        controller = root->AddComponent<TestController>();
        controller->textLayer = layer->AddComponent<RectTransform>();
        // Stands in for a prefab: it creates a bare label under the given parent. The data source
        // the tests read from each label is not added here, so it has to come from the controller.
        controller->textTemplate = [](GameObject* parent) {
            GameObject* label = parent->CreateChild("Number");
            label->AddComponent<RectTransform>();
            label->AddComponent<Text>();
            return label;
        };
    }
    // The index is not checked, so tests assert the label count before using it.
    GameObject* Label(size_t i) { return controller->textLayer->gameObject()->children()[i].get(); }

    // Declared before the engine, so it is destroyed after it, and the scene is torn down while
    // the folder still exists.
    PackagedFolder packaged;
    Engine engine;
    TestController* controller = nullptr;
};

TEST_F(TestControllerTest, LabelsStandAtTheRegionCentersAndFollowTheZoom) {
    ColorDataList list;
    list.colors = {Color(7, {Region(1, 100, 200, 50, 31)}), Color(12, {Region(2, 0, 0, 2048, 2048)}),
                   Color(123, {Region(3, 2000, 2040, 9, 9)})};
    packaged.Write("resources/test/color_data.json", list.ToJson());
    engine.RunFrame();

    ASSERT_EQ(controller->GetLabelCount(), 3);
    auto* first = Label(0)->GetComponent<TextItemDataSource>();
    ASSERT_NE(first, nullptr);
    // The center is 100 + 25 = 125 across and 200 + 15 = 215 down, half of 31 being rounded down.
    // With the origin at 1024 and y pointing up this gives 125 - 1024 = -899 and 1024 - 215 = 809.
    EXPECT_EQ(first->startPosition, Vector3(-899, 809, 0));
    EXPECT_EQ(first->color.index, 7);
    EXPECT_EQ(first->region.index, 1);
    // Half the start position: before any zoom call the labels stand at a scale of 0.5.
    EXPECT_EQ(Label(0)->GetComponent<RectTransform>()->localPosition(), Vector3(-449.5f, 404.5f, 0));
    // Numbers of one, two and three characters.
    EXPECT_EQ(Label(0)->GetComponent<RectTransform>()->sizeDelta, Vector2(17, 36));
    EXPECT_EQ(Label(1)->GetComponent<RectTransform>()->sizeDelta, Vector2(35, 36));
    EXPECT_EQ(Label(2)->GetComponent<RectTransform>()->sizeDelta, Vector2(54, 36));
    EXPECT_EQ(Label(1)->GetComponent<Text>()->text, "12");
    EXPECT_EQ(Label(1)->GetComponent<TextItemDataSource>()->startPosition, Vector3(0, 0, 0));

    // The new position is the start position times the zoom, -899 * 2 = -1798, and not the current
    // position times 2. The start position must therefore stay as it was, or repeated zooms would
    // add up.
    controller->OnZoomChanged(2);
    EXPECT_EQ(Label(0)->GetComponent<RectTransform>()->localPosition(), Vector3(-1798, 1618, 0));
    EXPECT_EQ(Label(2)->GetComponent<TextItemDataSource>()->startPosition,
              Vector3(2004 - 1024, 1024 - 2044, 0));
    // The layer counters the picture's zoom, so the labels keep their size on screen.
    EXPECT_FLOAT_EQ(controller->textLayer->localScale.x, 0.5f);
}

TEST_F(TestControllerTest, AMissingOrBrokenResourceIsLoggedAndMakesNoLabels) {
    // No file, JSON cut off midway, and valid JSON of the wrong shape. The empty text has to come
    // first: it writes nothing, and later rounds leave a file behind.
    for (const char* text : {"", "{\"colors\": [", "[1, 2]"}) {
        LogCapture log;
        // A new engine for each round, so the load starts over. The fixture's engine gets no frame
        // in this test, so the one error counted below comes from the local controller.
        Engine local;
        GameObject* root = local.CreateRoot("Canvas");
        auto* layer = root->CreateChild("textLayer")->AddComponent<RectTransform>();
        auto* test = root->AddComponent<TestController>();
        test->textLayer = layer;
        test->textTemplate = controller->textTemplate;
        if (*text)
            packaged.Write("resources/test/color_data.json", text);
        local.RunFrame();
        EXPECT_EQ(test->GetLabelCount(), 0) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        // The message must name the resource by its path without the extension.
        EXPECT_NE(log.errors[0].find("test/color_data"), std::string::npos) << log.errors[0];
    }
}

// x becomes x - 1024 and y becomes 1024 - y, so the top left corner (0, 0) lands at (-1024, 1024).
// The form with three values passes z through, here 5.
TEST(TestControllerNormalize, MovesThePictureCenterToTheOriginWithYUp) {
    EXPECT_EQ(TestController::NormalizePosition(Vector2(1024, 1024)), Vector2(0, 0));
    EXPECT_EQ(TestController::NormalizePosition(Vector2(0, 0)), Vector2(-1024, 1024));
    EXPECT_EQ(TestController::NormalizePosition(Vector3(2048, 2048, 5)), Vector3(1024, -1024, 5));
}

class TestGameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = engine.CreateRoot("Canvas");
        controller = root->AddComponent<TestGameController>();
        hint = root->CreateChild("hintLayer")->AddComponent<Image>();
        // The controller writes the highlight bounds and the map texture into this material, and
        // the tests read them back from it.
        hint->material = std::make_shared<Material>(TestMaskShader::Get());
        controller->hintLayer = hint;
        controller->scrollColorList = root->CreateChild("scrollColorList");
        // Returns the number controller, not the object. The button sits on that same object, so a
        // test can go from one to the other with GetComponent.
        controller->buttonTemplate = [](GameObject* parent) {
            GameObject* item = parent->CreateChild("ColorNumber");
            item->AddComponent<::Button>();
            auto* button = item->AddComponent<UINumberController>();
            button->backgruond = item->CreateChild("backgruond")->AddComponent<Image>();
            button->progressText = item->CreateChild("progressText")->AddComponent<Text>();
            return button;
        };
        controller->PieceUrl = packaged.Path("pieces.json.gz");
        controller->MapUrl = packaged.Path("map.png");
    }
    // Loading takes an unknown number of frames, so the loop is bounded by 30 seconds of real
    // time. The assertion leaves only this helper: after a timeout the calling test would still go
    // on.
    void RunUntilLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!controller->IsLoaded() && std::chrono::steady_clock::now() < deadline)
            engine.RunFrame();
        ASSERT_TRUE(controller->IsLoaded());
    }
    UINumberController* NumberButton(size_t i) {
        return controller->scrollColorList->children()[i]->GetComponent<UINumberController>();
    }

    PackagedFolder packaged;
    Engine engine;
    TestGameController* controller = nullptr;
    Image* hint = nullptr;
};

TEST_F(TestGameControllerTest, ATappedColorSetsTheHighlightBoundsOnTheHintLayer) {
    ColorDataList list;
    ColorData first = Color(1, {Region(1, 0, 0, 2, 2), Region(2, 2, 0, 2, 2)});
    // The bounds cover the red and green of the map pixels that belong to a color: red 128 to 255
    // with green 1 for the first, red 1 with green 2 for the second.
    first.minR = 128, first.maxR = 255, first.minG = 1, first.maxG = 1;
    ColorData second = Color(2, {Region(3, 0, 2, 4, 2)});
    second.minR = 1, second.maxR = 1, second.minG = 2, second.maxG = 2;
    list.colors = {first, second};
    Util::WriteCompressFile(packaged.Path("pieces.json.gz"), list.ToJson());
    Texture2D map(4, 4);
    // Most pixels take the lower red bound of the first color. One gets its upper bound, 255, and
    // one the key of the second color, so both ends of the range and a pixel outside it can be
    // checked.
    map.Fill(Color32(128, 1, 128, 255));
    map.Row(0)[0] = Color32(255, 1, 128, 255);
    map.Row(3)[0] = Color32(1, 2, 128, 255);
    File::WriteAllBytes(packaged.Path("map.png"), map.EncodeToPNG());
    // A sprite is set up front so that finding none later proves the controller removed it.
    hint->sprite = Sprite::Create(std::make_shared<Texture2D>(2, 2), Rect(0, 0, 2, 2), {0.5f, 0.5f});
    RunUntilLoaded();

    EXPECT_TRUE(hint->material->IsKeywordEnabled("VANTREL_TEST_MASK"));
    ASSERT_NE(hint->material->GetTexture("_MainTex"), nullptr);
    // Map pixels are keys, not shades. Smooth filtering would mix neighbours into values that
    // belong to neither, or to another color.
    EXPECT_EQ(hint->material->GetTexture("_MainTex")->filterMode, FilterMode::Point);
    ASSERT_EQ(controller->uiColors.size(), 2u);
    EXPECT_EQ(controller->uiColors[0]->totalItem, 2);
    EXPECT_EQ(NumberButton(0)->progressText->text, "0 / 2");
    EXPECT_EQ(NumberButton(1)->gameObject()->name, "ColorNumber2");
    EXPECT_EQ(controller->uiColors[1]->button, NumberButton(1));

    // Goes through the button's click event, as a tap does, so the wiring between button and
    // controller is tested too.
    NumberButton(0)->GetComponent<::Button>()->onClick.Invoke();
    EXPECT_TRUE(NumberButton(0)->IsSelected());
    EXPECT_EQ(controller->currentSelectedColor, controller->uiColors[0]);
    // Channels are divided by 256, not 255: 128 / 256 = 0.5, 255 / 256 = 0.99609375 and 1 / 256 =
    // 0.00390625.
    EXPECT_FLOAT_EQ(hint->material->GetFloat("_MinR"), 0.5f);
    EXPECT_FLOAT_EQ(hint->material->GetFloat("_MaxR"), 0.99609375f);
    EXPECT_FLOAT_EQ(hint->material->GetFloat("_MinG"), 0.00390625f);
    EXPECT_EQ(hint->sprite, nullptr) << "only the material's output shows";

    // The shader keeps exactly the first color's key pixels: red 128 to 255 with green 1.
    RenderTexture target(4, 4);
    Graphics::Blit(target, *hint->material);
    // Red 255 and red 128 are the two ends of the range and must both stay; the pixel in row 3 has
    // red 1 and must vanish.
    EXPECT_EQ(target.Row(0)[0].a, 255);
    EXPECT_EQ(target.Row(1)[2].a, 255);
    EXPECT_EQ(target.Row(3)[0].a, 0);

    // Comparing the version shows that the second tap wrote nothing at all; equal bounds alone
    // would not rule out a rewrite of the same values.
    const uint64_t version = hint->material->version();
    NumberButton(0)->GetComponent<::Button>()->onClick.Invoke(); // already selected: nothing
    EXPECT_EQ(hint->material->version(), version);
    // Selecting one color has to release the other, and its bounds replace the old ones, so the
    // kept pixels swap.
    NumberButton(1)->GetComponent<::Button>()->onClick.Invoke();
    EXPECT_FALSE(NumberButton(0)->IsSelected());
    EXPECT_TRUE(NumberButton(1)->IsSelected());
    EXPECT_FLOAT_EQ(hint->material->GetFloat("_MaxG"), 2 * TestGameController::COLOR_STEP);
    Graphics::Blit(target, *hint->material);
    EXPECT_EQ(target.Row(3)[0].a, 255);
    EXPECT_EQ(target.Row(0)[0].a, 0);
}

TEST_F(TestGameControllerTest, MissingOrBrokenFilesAreLoggedAndLeaveAnEmptyList) {
    LogCapture log;
    File::WriteAllText(packaged.Path("map.png"), "not a picture");
    File::WriteAllText(packaged.Path("pieces.json.gz"), "not gzip");
    // Loading has to finish even when both files are unusable; otherwise this would run into the
    // timeout.
    RunUntilLoaded();
    EXPECT_TRUE(controller->uiColors.empty());
    EXPECT_TRUE(controller->scrollColorList->children().empty());
    EXPECT_EQ(hint->material->GetTexture("_MainTex"), nullptr);
    // One error for each file, so a failure in one does not keep the other from being tried.
    EXPECT_EQ(log.errors.size(), 2u);
}

// In steps of 1/256, the lower bound 128 reaches down to 127.5, which leaves 127 out. With equal
// bounds of 7 the range runs from 6.5 to 7.5, so 7 passes and 8 does not.
TEST(TestMaskShader, ChannelBoundsTakeHalfAStepEitherSide) {
    EXPECT_TRUE(TestMaskShader::InRange(128, 0.5f, 0.99609375f));
    EXPECT_TRUE(TestMaskShader::InRange(255, 0.5f, 0.99609375f));
    EXPECT_FALSE(TestMaskShader::InRange(127, 0.5f, 0.99609375f));
    EXPECT_TRUE(TestMaskShader::InRange(7, 7 / 256.0f, 7 / 256.0f));
    EXPECT_FALSE(TestMaskShader::InRange(8, 7 / 256.0f, 7 / 256.0f));
}

} // namespace
