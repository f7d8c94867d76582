#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "tests/e2e/AppScript.h"

namespace {

// The demo: one picture on a canvas.
class DemoScript : public AppScript {
protected:
    DemoScript() { scene = "demo"; }
};

bool Near(Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
}

// The demo at its default 540 x 960: the picture spans x 20..520 and y 80..580. The sun's ring
// surrounds (180, 240) at radii 50 to 110; the ball is centred on (140, 460).
TEST_F(DemoScript, TapFillsTheAreaUnderItAndTheScreenshotShowsIt) {
    AppRun run =
        Play("frames 2\n"
             "screenshot before.png\n"
             "tap 180 160\n"
             "frames 2\n"
             "screenshot red.png\n"
             "expect-text Status \"Filled 1 area\"\n"
             "click BaseColor6\n"
             "tap 140 460\n"
             "frames 2\n"
             "screenshot blue.png\n"
             "expect-active Canvas/panelColorController/baseColorPanel/BaseRow/baseColorList/BaseColor6\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Shot before = Load("before.png");
    Shot red = Load("red.png");
    Shot blue = Load("blue.png");
    ASSERT_EQ(before.image.width, 540);
    ASSERT_EQ(before.image.height, 960);

    EXPECT_TRUE(Near(before.At(180, 160), 255, 255, 255));
    // The whole ring took the palette's first color, red, on both sides of the tap.
    EXPECT_TRUE(Near(red.At(180, 160), 255, 0, 0));
    EXPECT_TRUE(Near(red.At(260, 240), 255, 0, 0));
    // Areas the fill must not cross: inside the ring and the ball.
    EXPECT_TRUE(Near(red.At(180, 240), 255, 255, 255));
    EXPECT_TRUE(Near(red.At(140, 460), 255, 255, 255));
    // The line itself stays black over the fill.
    EXPECT_TRUE(Near(red.At(180, 130), 0, 0, 0));

    EXPECT_TRUE(Near(blue.At(140, 460), 0, 0, 255));
    EXPECT_TRUE(Near(blue.At(180, 160), 255, 0, 0));
}

// The eyedropper takes the ring's red back from the picture and selects it in the palette; an
// unpainted area gives white, which is a shade too.
TEST_F(DemoScript, EyedropperSelectsThePaintedColorForTheNextFill) {
    AppRun run = Play("frames 2\n"
                      "tap 180 160\n"
                      "click BaseColor6\n"
                      "click btnPickColor\n"
                      "tap 180 160\n"
                      "tap 140 460\n"
                      "frames 2\n"
                      "screenshot red.png\n"
                      "click btnPickColor\n"
                      "tap 420 380\n"
                      "tap 140 460\n"
                      "frames 2\n"
                      "screenshot white.png\n"
                      "expect-text Status \"Filled 3 areas\"\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Picking fills nothing: the ball took the picked red, not the blue selected before.
    Shot red = Load("red.png");
    EXPECT_TRUE(Near(red.At(180, 160), 255, 0, 0));
    EXPECT_TRUE(Near(red.At(140, 460), 255, 0, 0));
    EXPECT_TRUE(Near(red.At(420, 380), 255, 255, 255));
    // Then white, picked from the untouched house.
    Shot white = Load("white.png");
    EXPECT_TRUE(Near(white.At(140, 460), 255, 255, 255));
    EXPECT_TRUE(Near(white.At(180, 160), 255, 0, 0));
}

TEST_F(DemoScript, GesturesOnThePictureMoveItAndOnlyTapsFill) {
    AppRun run =
        Play("frames 2\n"
             "pinch 270 330 100 300 10\n"
             "frames 4\n"
             "drag 270 330 200 300 8\n"
             "touch-down 1 200 300\ntouch-down 2 330 360\nframes 2\ntouch-up 1 200 300\ntouch-up 2 330 360\n"
             "wheel 270 330 -10\n"
             "frames 2\n"
             "expect-text Status \"Tap an area to fill it\"\n"
             "dump moved.json\n"
             "tap 180 160\n"
             "frames 2\n"
             "expect-text Status \"Filled 1 area\"\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Zoomed back out by the wheel, the picture is where the drag left it: left of and above its
    // resting place at x 20, y 80 (window pixels, top-left).
    auto tree = nlohmann::json::parse(File::ReadAllText((folder / "out" / "moved.json").string()));
    std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
        if (node.value("name", "") == "uiZoomImage")
            return &node;
        if (node.contains("children")) {
            for (const auto& child : node["children"]) {
                if (const nlohmann::json* hit = find(child))
                    return hit;
            }
        }
        return static_cast<const nlohmann::json*>(nullptr);
    };
    const nlohmann::json* view = find(tree["roots"][0]);
    ASSERT_NE(view, nullptr);
    auto rect = (*view)["rect"].get<std::vector<float>>();
    EXPECT_EQ(rect[2], 500); // the resting width
    EXPECT_LT(rect[0], 20);
    EXPECT_LT(rect[1], 80);
}

TEST_F(DemoScript, FailedExpectationsExitNonZeroNamingTheLine) {
    struct Case {
        const char* lastLine;
        int exitCode;
    } cases[] = {
        {"expect-text Status \"Filled 9 areas\"", 1},
        {"expect-active Canvas/Nobody", 1},
        {"click Nobody", 1},
        {"teleport 1 2", 2},
    };
    for (const Case& c : cases) {
        AppRun run = Play(std::string("frames 1\n") + c.lastLine + "\n");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.lastLine << "\n" << run.output;
        bool namesLine = run.output.find("script.txt:2") != std::string::npos ||
                         run.output.find("line 2") != std::string::npos;
        EXPECT_TRUE(namesLine) << run.output;
    }
}

// A one-picture catalog on disk, as the content pipeline lays it out: a 256 x 256 line art split by a
// vertical line at columns 127-128, and its wall map. The app downloads it through file:// URLs.
TEST_F(DemoScript, LibraryPictureArrivesThroughTheDeploymentConfigAndFills) {
    const int side = 256;
    std::vector<Color32> pixels(static_cast<size_t>(side) * side, Color32{0, 0, 0, 0});
    std::string walls = "{\"walls\":[";
    for (int row = side - 1; row >= 0; --row) {
        pixels[static_cast<size_t>(row) * side + 127] = Color32{0, 0, 0, 255};
        pixels[static_cast<size_t>(row) * side + 128] = Color32{0, 0, 0, 255};
        walls += "{\"row\":" + std::to_string(row) + ",\"columns\":[127,128]}" + (row > 0 ? "," : "");
    }
    walls += "]}";
    auto png = ImageCodec::EncodePng(pixels.data(), side, side);
    ASSERT_TRUE(png);
    std::string base = "file://" + folder.string();
    File::WriteAllBytes((folder / "line.png").string(), png.value());
    Util::WriteCompressFile((folder / "map.gz").string(), walls);
    File::WriteAllText((folder / "list.json").string(), "{\"dataList\":[{\"itemID\":7,\"imageUrl\":\"" +
                                                            base + "/line.png\",\"mapUrl\":\"" + base +
                                                            "/map.gz\",\"itemKind\":1001}]}");
    File::WriteAllText((folder / "categories.json").string(),
                       "{\"dataList\":[{\"title\":\"Test\",\"categoryID\":1,\"requestUrl\":\"" + base +
                           "/list.json\"}]}");
    File::WriteAllText((folder / "deployment.json").string(),
                       "{\"categoryUrl\":\"" + base + "/categories.json\"}");

    // The picture spans x 20..520 and y 80..580; its dividing line sits at x 270.
    AppRun run = Play("wait 0.5\n"
                      "expect-text Title \"Picture 1 of 1\"\n"
                      "tap 150 300\n"
                      "frames 2\n"
                      "screenshot filled.png\n",
                      "--config '" + (folder / "deployment.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Shot filled = Load("filled.png");
    EXPECT_TRUE(Near(filled.At(150, 300), 255, 0, 0));
    EXPECT_TRUE(Near(filled.At(40, 560), 255, 0, 0));
    EXPECT_TRUE(Near(filled.At(400, 300), 255, 255, 255));
}

TEST_F(DemoScript, BrokenLibraryLeavesTheBuiltInPictureUsable) {
    File::WriteAllText((folder / "deployment.json").string(),
                       "{\"categoryUrl\":\"file://" + folder.string() + "/missing.json\"}");
    AppRun run = Play("wait 0.5\n"
                      "expect-text Title \"The library could not be loaded\"\n"
                      "tap 180 160\n"
                      "expect-text Status \"Filled 1 area\"\n",
                      "--config '" + (folder / "deployment.json").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

} // namespace
