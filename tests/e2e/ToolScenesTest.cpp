/*
 * Runs the app by script on its tool scenes and the library scene and checks what comes out: exit
 * codes, log text, screenshots and files on disk. A scripted test sets the fixture's scene first,
 * then hands Play a script of waits, clicks and keys, and reads the results once the run has
 * ended. Runs within one test share the data folder, which is how a second start can be compared
 * with the first. The help test goes without Play and starts the program itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "tests/e2e/AppScript.h"

namespace {

class ToolScenes : public AppScript {};

// Reads one JSON object per line; a blank or broken line makes parse throw. A line without an
// event counts as having an empty one, and a file that cannot be opened gives 0.
int CountLines(const fs::path& file, const std::string& event) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (nlohmann::json::parse(line).value("event", "") == event)
            ++count;
    }
    return count;
}

// The search goes on one character after the last hit, so overlapping hits count: "aa" is found
// twice in "aaa".
int CountOccurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST_F(ToolScenes, EachOpensByNameWithItsObjects) {
    struct Case {
        const char* scene;
        std::vector<const char*> objects;
    };
    const Case cases[] = {
        {"test", {"uiZoomImage", "Picture", "textLayer", "Number"}},
        {"test-game", {"hintLayer", "LineArt", "ColorNumber1", "ColorNumber1/progressText"}},
        {"test-compression", {"RegionTexture", "Sizes"}},
        {"generator", {"txtFolderInput", "txtFolderOutput", "btnGenerate"}},
        {"gestures", {"uiZoomImage", "Clicks"}},
    };
    for (const Case& c : cases) {
        scene = c.scene;
        std::string script = "frames 3\n";
        for (const char* object : c.objects)
            script += std::string("wait-for ") + object + "\n";
        script += "screenshot shot.png\n";
        AppRun run = Play(script);
        ASSERT_EQ(run.exitCode, 0) << c.scene << "\n" << run.output;
        EXPECT_EQ(Load("shot.png").image.width, 540) << c.scene;
    }
}

TEST_F(ToolScenes, ATappedColorLightsUpItsRegions) {
    scene = "test-game";
    AppRun run = Play("wait-for ColorNumber1\nwait-for LineArt\nframes 2\nscreenshot before.png\nclick "
                      "ColorNumber1\nframes 3\n"
                      "expect-active ColorNumber1/backgruond\nscreenshot after.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Shot before = Load("before.png");
    Shot after = Load("after.png");
    // The picture spans x 20..520 and y 187..687: some of its pixels took the first color.
    int changed = 0;
    // The grid stays a few pixels inside the picture's edges: 99 rows by 98 columns, 9702 samples,
    // of which more than 100 must differ.
    for (int y = 190; y < 685; y += 5)
        for (int x = 25; x < 515; x += 5)
            changed += before.At(x, y) == after.At(x, y) ? 0 : 1;
    EXPECT_GT(changed, 100);
}

TEST_F(ToolScenes, TheGeneratorWritesAndShowsMapPngForTheTypedFolders) {
    scene = "generator";
    const fs::path out = folder / "typed-out";
    fs::create_directories(out);
    // Ctrl+A selects the path already in the field, so the typed one replaces it; the later run
    // presses End instead and appends to it.
    AppRun run = Play("frames 2\nclick txtFolderOutput\nkey A ctrl\ntype \"" + out.string() +
                      "\"\nclick btnGenerate\nframes 2\nwait-for Preview\nframes 2\nscreenshot done.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto bytes = File::ReadAllBytes((out / "MAP.png").string());
    auto map = ImageCodec::DecodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(map) << map.error();
    EXPECT_EQ(map->width, 2048);
    int keyed = 0;
    for (const Color32& pixel : map->pixels)
        keyed += pixel.a == 255 ? 1 : 0;
    EXPECT_GT(keyed, 1000) << "the sample export's regions are in it";

    // A folder that does not exist: the failure is shown, nothing is written, the app goes on.
    AppRun failed = Play("frames 2\nclick txtFolderOutput\nkey End\ntype \"/missing\"\nclick btnGenerate\n"
                         "wait-for Failure\nframes 2\nscreenshot failed.png\n");
    ASSERT_EQ(failed.exitCode, 0) << failed.output;
    EXPECT_NE(failed.output.find("Region texture generation failed"), std::string::npos);
}

// The run-long services in a whole run: one notification request and one activation at start,
// an activation at every return from a pause, each a line in the data folder's analytics file.
TEST_F(ToolScenes, NotificationAndAnalyticsFollowTheStartAndEveryReturnFromPause) {
    scene = "library"; // no config: the demo canvas, with the services of scene 0
    AppRun run = Play("frames 3\npause\nframes 2\nresume\nframes 2\npause\nresume\nframes 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(
        CountOccurrences(run.output, "StartRepeatDayNotification: the daily notification is not available"),
        1)
        << run.output;
    // One start and two resumes make 3; the second resume comes with no frames between it and its
    // pause and still counts.
    EXPECT_EQ(CountLines(folder / "data" / "analytics.jsonl", "app_activation"), 3);

    // The next app start: the installation id stays, the request and the activation come again.
    std::string prefs = File::ReadAllText((folder / "data" / "prefs.json").string());
    AppRun again = Play("frames 3\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(CountOccurrences(again.output, "not available on this platform"), 1);
    // The file is kept across runs: the 3 earlier lines plus one for this start.
    EXPECT_EQ(CountLines(folder / "data" / "analytics.jsonl", "app_activation"), 4);
    auto id = [](const std::string& text) {
        return nlohmann::json::parse(text).value("notification_id", "");
    };
    EXPECT_EQ(id(File::ReadAllText((folder / "data" / "prefs.json").string())), id(prefs));
    // Two missing ids would compare equal as empty strings; the length rules that out.
    EXPECT_EQ(id(prefs).size(), 36u);
}

TEST_F(ToolScenes, HelpListsEveryScene) {
    FILE* pipe = popen((std::string("'") + TINTARA_APP + "' --help").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[1024];
    // Reads to the end of the output before pclose, which waits for the program; closing earlier
    // could leave it writing to a broken pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    // The space after the name matters: "test" followed by a space is not found in the entry for
    // test-game.
    for (const char* scene :
         {"library", "demo", "gestures", "test", "test-game", "test-compression", "generator"})
        EXPECT_NE(text.find(std::string("  ") + scene + " "), std::string::npos) << scene;
}

} // namespace
