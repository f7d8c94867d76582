#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "tests/e2e/StartupDocuments.h"
#include "tests/e2e/AppScript.h"

namespace {

// A one-picture catalog on disk, reached through file:// URLs: a 2048 line art cut into four
// areas by a line across and a line down its middle, with its wall map.
class ColoringLoop : public AppScript {
protected:
    void SetUp() override {
        AppScript::SetUp();
        ASSERT_TRUE(e2e::WriteQuartersPicture(folder));
        std::string base = "file://" + folder.string();
        // Two pictures on the same line art, so the library (two cells) and a My Arts of one work differ.
        auto picture = [&](int id) {
            return "{\"itemID\":" + std::to_string(id) + ",\"imageUrl\":\"" + base +
                   "/line.png\",\"mapUrl\":\"" + base + "/map.gz\",\"thumbUrl\":\"" + base +
                   "/line.png\",\"itemKind\":1001}";
        };
        File::WriteAllText((folder / "list.json").string(),
                           "{\"dataList\":[" + picture(7) + "," + picture(8) + "]}");
        File::WriteAllText((folder / "categories.json").string(),
                           "{\"dataList\":[{\"title\":\"Test\",\"categoryID\":1,\"requestUrl\":\"" + base +
                               "/list.json\"}]}");
        e2e::WriteStartupDocuments(folder, base);
        setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
    }
    std::string Config() const { return "--config '" + (folder / "deployment.json").string() + "'"; }
};

constexpr const char* CARD = "Item0";
constexpr const char* FINISHED_CARD = "Item0/imgFinished";

// The names of the active objects directly under the first object called name in a dump.
std::vector<std::string> ActiveChildren(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) {
        std::vector<std::string> names;
        for (const auto& child : node.value("children", nlohmann::json::array()))
            if (child.value("activeInHierarchy", false))
                names.push_back(child.value("name", ""));
        return names;
    }
    for (const char* key : {"roots", "children"}) {
        for (const auto& child : node.value(key, nlohmann::json::array())) {
            auto found = ActiveChildren(child, name);
            if (!found.empty())
                return found;
        }
    }
    return {};
}

// The dump's window rectangle (x, y from the top-left, width, height) of the first active object
// at the end of path ("Item0/imgThumb").
std::vector<float> RectOf(const nlohmann::json& node, const std::vector<std::string>& path,
                          size_t depth = 0) {
    if (depth < path.size() && node.value("name", "") == path[depth] &&
        node.value("activeInHierarchy", false)) {
        if (depth + 1 == path.size())
            return node.value("rect", std::vector<float>{});
        ++depth;
    } else if (depth > 0) {
        return {};
    }
    for (const char* key : {"roots", "children"}) {
        for (const auto& child : node.value(key, nlohmann::json::array())) {
            auto found = RectOf(child, path, depth);
            if (!found.empty())
                return found;
        }
    }
    return {};
}

bool IsActive(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name)
        return node.value("activeInHierarchy", false);
    for (const char* key : {"roots", "children"})
        for (const auto& child : node.value(key, nlohmann::json::array()))
            if (IsActive(child, name))
                return true;
    return false;
}

// Library → picture → color → Done → Save → Next → library, as a user would; then a second run on the
// same data finds the work again.
TEST_F(ColoringLoop, APictureIsColoredSavedAndFoundAgainInTheLibrary) {
    AppRun run = Play(std::string("wait-for ") + CARD +
                          "\n"
                          "wait 1\n"
                          "click Item0\n"
                          "wait-for uiZoomImage\n"
                          "wait 0.5\n"
                          "tap 400 350\n"
                          "click buttonUndo\n"
                          "tap 150 350\n"
                          "frames 2\n"
                          "click BaseColor6\n"
                          "click btnPickColor\n"
                          "tap 150 350\n"
                          "tap 400 600\n"
                          "frames 2\n"
                          "screenshot colored.png\n"
                          "click buttonDone\n"
                          "wait-for panelMoreButton\n"
                          "wait 1\n"
                          "click buttonSave\n"
                          "wait-for ToastDialog\n"
                          "wait 1\n"
                          "click buttonNext\n"
                          "wait-for " +
                          FINISHED_CARD + "\n",
                      Config());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(File::Exists((folder / "data" / "finished_7").string()));
    EXPECT_TRUE(File::Exists((folder / "data" / "thumb_7").string()));
    std::string saved = (folder / "pictures" / "Tintara" / "image_7.png").string();
    ASSERT_TRUE(File::Exists(saved)) << run.output;
    auto bytes = File::ReadAllBytes(saved);
    auto image = ImageCodec::DecodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1024);

    // The colored area shows on screen: left of the picture's middle, above its middle line.
    auto shot = File::ReadAllBytes((folder / "out" / "colored.png").string());
    auto colored = ImageCodec::DecodePng(shot.data(), shot.size());
    ASSERT_TRUE(colored);
    Color32 at = colored->pixels[static_cast<size_t>(colored->height - 1 - 350) * colored->width + 150];
    EXPECT_FALSE(at.r > 240 && at.g > 240 && at.b > 240) << "still white";

    // Undo took the first area back; the eyedropper gave the second tap the first one's color.
    auto pixel = [&](int x, int y) {
        return colored->pixels[static_cast<size_t>(colored->height - 1 - y) * colored->width + x];
    };
    Color32 second = pixel(400, 600);
    EXPECT_EQ(pixel(400, 350), (Color32{255, 255, 255, 255}));
    EXPECT_TRUE(std::abs(second.r - at.r) <= 2 && std::abs(second.g - at.g) <= 2 &&
                std::abs(second.b - at.b) <= 2);

    // A second run on the same data finds the work in the library and opens it with its colors.
    AppRun again = Play(std::string("wait-for ") + FINISHED_CARD +
                            "\n"
                            "wait 1\n"
                            "click Item0\n"
                            "wait-for btnContinue\n"
                            "wait 0.5\n"
                            "click btnContinue\n"
                            "wait-for uiZoomImage\n"
                            "wait 0.5\n"
                            "screenshot reopened.png\n",
                        Config());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    auto reopenedBytes = File::ReadAllBytes((folder / "out" / "reopened.png").string());
    auto reopened = ImageCodec::DecodePng(reopenedBytes.data(), reopenedBytes.size());
    ASSERT_TRUE(reopened);
    Color32 kept = reopened->pixels[static_cast<size_t>(reopened->height - 1 - 350) * reopened->width + 150];
    EXPECT_TRUE(std::abs(kept.r - at.r) <= 2 && std::abs(kept.g - at.g) <= 2 && std::abs(kept.b - at.b) <= 2);
}

TEST_F(ColoringLoop, BackStoresTheWorkAndAFailedPictureLeavesByTheBackKey) {
    AppRun run = Play(std::string("wait-for ") + CARD +
                          "\n"
                          "wait 1\n"
                          "click Item0\n"
                          "wait-for uiZoomImage\n"
                          "wait 0.5\n"
                          "tap 150 350\n"
                          "click buttonBack\n"
                          "wait-for " +
                          FINISHED_CARD + "\n",
                      Config());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(File::Exists((folder / "data" / "finished_7").string()));

    fs::remove(folder / "data" / "image_7");
    fs::remove(folder / "line.png");
    AppRun failed = Play(std::string("wait-for ") + CARD +
                             "\n"
                             "wait 1\n"
                             "click Item0\n"
                             "wait-for btnContinue\n"
                             "wait 0.5\n"
                             "click btnContinue\n"
                             "wait-for ErrorDialog\n"
                             "wait 1\n"
                             "key Back\n"
                             "wait-for " +
                             CARD + "\n",
                         Config());
    EXPECT_EQ(failed.exitCode, 0) << failed.output;
}

// Library → picture → a fill → Back → My Arts: the work is the one cell there, with its own
// thumbnail (the colored quarter, not the plain line art) and the finished mark.
TEST_F(ColoringLoop, AWorkLeftWithBackIsListedInMyArtsWithItsThumbnail) {
    AppRun run = Play(std::string("wait-for ") + CARD +
                          "\n"
                          "wait 1\n"
                          "dump library.json\n"
                          "click Item0\n"
                          "wait-for uiZoomImage\n"
                          "wait 0.5\n"
                          "click BaseColor6\n"
                          "tap 150 350\n"
                          "frames 2\n"
                          "click buttonBack\n"
                          "wait-for " +
                          FINISHED_CARD +
                          "\n"
                          "wait 1\n"
                          "click btnMyArts\n"
                          "wait 0.5\n"
                          "wait-for " +
                          FINISHED_CARD +
                          "\n"
                          "wait 1\n"
                          // The thumbnail decodes on a worker in real time; frames may run ahead of it.
                          "wait-shown Item0/imgThumb\n"
                          "dump my-arts.json\n"
                          "screenshot my-arts.png\n",
                      Config());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto library = nlohmann::json::parse(File::ReadAllText((folder / "out" / "library.json").string()));
    auto myArts = nlohmann::json::parse(File::ReadAllText((folder / "out" / "my-arts.json").string()));
    EXPECT_EQ(ActiveChildren(library, "Content"), (std::vector<std::string>{"Item0", "Item1"}));
    EXPECT_EQ(ActiveChildren(myArts, "Content"), (std::vector<std::string>{"Item0"}));
    EXPECT_FALSE(IsActive(myArts, "emptyMyArt"));

    // The cell's thumbnail is the work's: inside its top-left quarter the fill shows, not white.
    std::vector<float> thumb = RectOf(myArts, {"Item0", "imgThumb"});
    ASSERT_EQ(thumb.size(), 4u);
    Shot shot = Load("my-arts.png");
    bool colored = false;
    const int left = static_cast<int>(thumb[0]), top = std::max(0, static_cast<int>(thumb[1]));
    const int quarter = static_cast<int>(thumb[2] / 2);
    for (int y = top + 4; y < top + quarter && !colored; y += 6) {
        for (int x = left + 4; x < left + quarter && !colored; x += 6) {
            Color32 c = shot.At(x, y);
            colored = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
        }
    }
    EXPECT_TRUE(colored) << "no colored thumbnail in the My Arts cell";
}

// The first opening of a run placed the picture before the zoom view knew its resting place, so the
// first zoom reset or Done dropped it by the offset. Opened, zoomed back and finished, it stays put.
TEST_F(ColoringLoop, TheFirstPictureOfARunRestsWhereDoneAndTheZoomResetPutIt) {
    AppRun run = Play(std::string("wait-for ") + CARD +
                          "\n"
                          "wait 1\n"
                          "click Item0\n"
                          "wait-for uiZoomImage\n"
                          "wait 0.5\n"
                          "dump opened.json\n"
                          "tap 150 350\n"
                          "click buttonDone\n"
                          "wait-for panelMoreButton\n"
                          "wait 1\n"
                          "dump finished.json\n"
                          "screenshot finished.png\n",
                      Config());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto opened = nlohmann::json::parse(File::ReadAllText((folder / "out" / "opened.json").string()));
    auto finished = nlohmann::json::parse(File::ReadAllText((folder / "out" / "finished.json").string()));
    std::vector<float> before = RectOf(opened, {"uiZoomImage", "mapLayer"});
    std::vector<float> after = RectOf(finished, {"uiZoomImage", "mapLayer"});
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(after[i], before[i], 0.5f) << "rectangle component " << i;
}

// The loop on a landscape window: the cells stand side by side, the picture at rest takes the
// height beside the palette, a tap fills, and Done, Save and Next lead back to the library.
TEST_F(ColoringLoop, ALandscapeWindowPlaysTheWholeLoop) {
    for (const char* size : {"1366x768", "1920x1080"}) {
        SCOPED_TRACE(size);
        fs::remove_all(folder / "data");
        fs::remove_all(folder / "out");
        const std::string sizeArg = Config() + " --size " + size;
        AppRun look = Play(std::string("wait-for ") + CARD +
                               "\n"
                               "wait 1\n"
                               "dump library.json\n"
                               "click Item0\n"
                               "wait-for uiZoomImage\n"
                               "wait 0.5\n"
                               "dump picture.json\n",
                           sizeArg);
        ASSERT_EQ(look.exitCode, 0) << look.output;
        auto library = nlohmann::json::parse(File::ReadAllText((folder / "out" / "library.json").string()));
        auto first = RectOf(library, {"Content", "Item0"}), second = RectOf(library, {"Content", "Item1"});
        ASSERT_EQ(first.size(), 4u);
        ASSERT_EQ(second.size(), 4u);
        EXPECT_FLOAT_EQ(first[1], second[1]) << "one row";
        EXPECT_GT(second[0], first[0] + first[2]);
        EXPECT_GE(first[2], 250);
        EXPECT_LE(first[2], 400);

        auto screen = nlohmann::json::parse(File::ReadAllText((folder / "out" / "picture.json").string()));
        auto zone = RectOf(screen, {"pnlTouchZone"});
        auto picture = RectOf(screen, {"uiZoomImage", "fillImage"});
        auto palette = RectOf(screen, {"panelColorController"});
        ASSERT_EQ(zone.size(), 4u);
        ASSERT_EQ(picture.size(), 4u);
        ASSERT_EQ(palette.size(), 4u);
        EXPECT_GE(picture[3], 0.85f * zone[3]) << "the picture takes the height";
        EXPECT_GE(picture[1], zone[1] - 1);
        EXPECT_LE(picture[1] + picture[3], zone[1] + zone[3] + 1);
        EXPECT_GE(palette[0], picture[0] + picture[2]) << "the palette stands beside the picture";

        // Upper-left quarter of the picture: the area left of the line down and above the line across.
        const int x = static_cast<int>(picture[0] + picture[2] / 4),
                  y = static_cast<int>(picture[1] + picture[3] / 4);
        const std::string tap = "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        AppRun play = Play("wait-for " + std::string(CARD) +
                               "\n"
                               "wait 1\n"
                               "click Item0\n"
                               "wait-for uiZoomImage\n"
                               "wait 0.5\n"
                               "click BaseColor6\n" +
                               tap +
                               "frames 2\n"
                               "screenshot colored.png\n"
                               "click buttonDone\n"
                               "wait-for panelMoreButton\n"
                               "wait 1\n"
                               "click buttonSave\n"
                               "wait-for ToastDialog\n"
                               "wait 1\n"
                               "click buttonNext\n"
                               "wait-for " +
                               FINISHED_CARD + "\n",
                           sizeArg);
        ASSERT_EQ(play.exitCode, 0) << play.output;
        Shot colored = Load("colored.png");
        Color32 at = colored.At(x, y);
        EXPECT_FALSE(at.r > 240 && at.g > 240 && at.b > 240) << "still white";
        EXPECT_TRUE(File::Exists((folder / "data" / "finished_7").string()));
    }
}

// Every screen, upright and in landscape: no named button lies partly outside the window or under
// another one (the continue sheet and the highlight chooser, whose backdrops close them on a tap,
// are left out: a backdrop that takes taps covers the buttons under it by design).
TEST_F(ColoringLoop, EveryScreenPassesTheLayoutCheckAtFourSizes) {
    const std::string screens = std::string("wait-for ") + CARD +
                                "\nwait 1\nlayout-check\n"
                                "click btnDaily\nwait 1\nlayout-check\n"
                                "click btnMyArts\nwait 1\nlayout-check\n"
                                "click btnAchievement\nwait 1\nlayout-check\n"
                                "click btnBackAchievement\nwait 1\n"
                                "click btnNews\nwait 1\nlayout-check\n"
                                "click btnSettings\nwait 1\nlayout-check\n"
                                "click btnLibrary\nwait 1\nwait-for " +
                                CARD +
                                "\nclick Item0\nwait-for uiZoomImage\nwait 0.5\nlayout-check\n"
                                "click btnSetting\nwait 1\nlayout-check\nkey Escape\nwait 1\n"
                                "click buttonDone\nwait-for panelMoreButton\nwait 1.5\nlayout-check\n";
    // The upright tablet needs a display's density to be told from a large phone; the last run
    // draws at two frame pixels per window point, as a HiDPI display does.
    for (const char* size :
         {"360x640", "768x1024", "1366x768", "1920x1080", "768x1024 --dpi 132", "540x960 --pixel-ratio 2"}) {
        SCOPED_TRACE(size);
        fs::remove_all(folder / "data");
        AppRun run = Play(screens, Config() + " --size " + size);
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}

// Two frame pixels per window point: the frame is drawn at twice the size, pixel for pixel what a
// window of twice the size shows (text rasterised at that size, not scaled up: the bottom bar's
// captions are the same pixels), and a script's positions, in points, land where they did at one
// pixel per point.
TEST_F(ColoringLoop, AtAPixelRatioOfTwoTheFrameIsDrawnAtItsPixelsAndPointsMapToThem) {
    const std::string look = std::string("wait-for ") + CARD + "\nwait 1\nscreenshot library.png\nframes 1\n";
    AppRun doubled = Play(look + "dump library.json\n", Config() + " --size 400x700 --pixel-ratio 2");
    ASSERT_EQ(doubled.exitCode, 0) << doubled.output;
    Shot small = Load("library.png");
    auto tree = nlohmann::json::parse(File::ReadAllText((folder / "out" / "library.json").string()));
    fs::remove_all(folder / "data");
    AppRun large = Play(look, Config() + " --size 800x1400");
    ASSERT_EQ(large.exitCode, 0) << large.output;
    Shot big = Load("library.png");
    ASSERT_EQ(small.image.width, 800);
    ASSERT_EQ(small.image.height, 1400);
    // The bottom bar, its icons and captions (the pictures above load on workers, in their own time).
    const size_t band = static_cast<size_t>(800) * 120; // rows from the bottom
    int differ = 0;
    for (size_t i = 0; i < band; ++i) {
        const Color32 a = small.image.pixels[i], b = big.image.pixels[i];
        differ += a.r != b.r || a.g != b.g || a.b != b.b;
    }
    EXPECT_EQ(differ, 0) << "the same pixels";

    // The first card's middle, in points: a tap there opens its picture.
    auto card = RectOf(tree, {"Content", "Item0"});
    ASSERT_EQ(card.size(), 4u);
    const int x = static_cast<int>((card[0] + card[2] / 2) / 2),
              y = static_cast<int>((card[1] + card[3] / 2) / 2);
    fs::remove_all(folder / "data");
    AppRun tap = Play(std::string("wait-for ") + CARD + "\nwait 1\ntap " + std::to_string(x) + " " +
                          std::to_string(y) + "\nwait-for uiZoomImage\n",
                      Config() + " --size 400x700 --pixel-ratio 2");
    EXPECT_EQ(tap.exitCode, 0) << tap.output;
}

// The window changes shape while the app runs: the library, the picture and the finish screen lay
// themselves out again each time, the loop goes on and no button ends up out of reach.
TEST_F(ColoringLoop, AWindowResizedWhileThePictureIsOpenKeepsEverythingWorking) {
    AppRun run = Play(std::string("wait-for ") + CARD +
                          "\nwait 1\n"
                          "resize 1920 1080\nframes 2\nlayout-check\n"
                          "click Item0\nwait-for uiZoomImage\nwait 0.5\n"
                          "resize 1366 768\nframes 2\nlayout-check\n"
                          "click BaseColor6\n"
                          "resize 540 960\nframes 2\nlayout-check\n"
                          "tap 150 350\nframes 2\nscreenshot colored.png\n"
                          "click buttonDone\nwait-for panelMoreButton\n"
                          "resize 1280 720\nwait 1.5\nlayout-check\n"
                          "click buttonNext\nwait-for " +
                          FINISHED_CARD + "\nlayout-check\n",
                      Config() + " --size 540x960");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Shot colored = Load("colored.png");
    Color32 at = colored.At(150, 350);
    EXPECT_FALSE(at.r > 240 && at.g > 240 && at.b > 240) << "still white";
    EXPECT_TRUE(File::Exists((folder / "data" / "finished_7").string()));
}

} // namespace

namespace {

// Settings as a desktop user meets them: Escape closes the highlight color chooser (it once did
// nothing), and a tap on a switch row's label toggles it (only the switch itself did).
TEST_F(ColoringLoop, SettingsTakeEscapeInTheChooserAndATapAnywhereOnARow) {
    AppRun run = Play(std::string("wait-for ") + CARD +
                          "\n"
                          "wait 1\n"
                          "click btnSettings\n"
                          "wait 1\n"
                          "click buttonHighlight\n"
                          "wait 0.5\n"
                          "dump chooser.json\n"
                          "key Escape\n"
                          "wait 0.5\n"
                          "dump closed.json\n"
                          "click buttonEnableSoundRow/Label\n"
                          "wait 0.5\n",
                      Config());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto chooser = nlohmann::json::parse(File::ReadAllText((folder / "out" / "chooser.json").string()));
    auto closed = nlohmann::json::parse(File::ReadAllText((folder / "out" / "closed.json").string()));
    EXPECT_TRUE(IsActive(chooser, "panelBlockTouch"));
    EXPECT_FALSE(IsActive(closed, "panelBlockTouch")) << "Escape left the chooser up";
    EXPECT_TRUE(IsActive(closed, "btnSettings")) << "Escape left the settings screen too";
    auto prefs = nlohmann::json::parse(File::ReadAllText((folder / "data" / "prefs.json").string()));
    ASSERT_TRUE(prefs.contains("setting_enable_sound")) << prefs.dump();
    EXPECT_EQ(prefs["setting_enable_sound"].dump().find('1'), std::string::npos) << "the row did not toggle";
}

} // namespace
