// A pack in the whole app: its entry in the library opens the pack screen with its header and
// pictures, a picture of it opens in the coloring screen and is colored, and back in the library the
// pack opens again with that picture's work offered to continue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "tests/e2e/StartupDocuments.h"
#include "tests/e2e/AppScript.h"

namespace {

// A one-picture catalog on disk (file:// URLs): a 2048 line art cut in two by a line down its
// middle, in a category whose list ends with a pack of that picture.
class PackLoop : public AppScript {
protected:
    void SetUp() override {
        AppScript::SetUp();
        const int side = 2048, line = 1024;
        std::vector<Color32> pixels(static_cast<size_t>(side) * side, Color32{0, 0, 0, 0});
        std::string walls = "{\"walls\":[";
        for (int row = side - 1; row >= 0; --row) {
            Color32* p = pixels.data() + static_cast<size_t>(row) * side;
            p[line] = p[line + 1] = {0, 0, 0, 255};
            walls += "{\"row\":" + std::to_string(row) + ",\"columns\":[" + std::to_string(line) + "," +
                     std::to_string(line + 1) + "]}" + (row > 0 ? "," : "");
        }
        walls += "]}";
        auto png = ImageCodec::EncodePng(pixels.data(), side, side);
        ASSERT_TRUE(png);
        const std::string base = "file://" + folder.string();
        File::WriteAllBytes((folder / "line.png").string(), *png);
        Util::WriteCompressFile((folder / "map.gz").string(), walls);
        const std::string picture = "{\"itemID\":7,\"imageUrl\":\"" + base + "/line.png\",\"mapUrl\":\"" +
                                    base + "/map.gz\",\"thumbUrl\":\"" + base +
                                    "/line.png\",\"itemKind\":1001}";
        const std::string pack = "{\"itemID\":9001,\"itemKind\":1009,\"title\":\"Halves\",\"subTitle\":\"One "
                                 "picture\",\"description\":\"Two areas to fill.\",\"childUrl\":\"" +
                                 base + "/pack.json\",\"thumbUrl\":\"" + base +
                                 "/line.png\",\"imageUrl\":\"" + base + "/line.png\"}";
        File::WriteAllText((folder / "list.json").string(), "{\"dataList\":[" + picture + "," + pack + "]}");
        File::WriteAllText((folder / "pack.json").string(), "{\"dataList\":[" + picture + "]}");
        File::WriteAllText((folder / "categories.json").string(),
                           "{\"dataList\":[{\"title\":\"Test\",\"categoryID\":1,\"requestUrl\":\"" + base +
                               "/list.json\"}]}");
        e2e::WriteStartupDocuments(folder, base);
    }
    std::string Config() const { return "--config '" + (folder / "deployment.json").string() + "'"; }
};

} // namespace

TEST_F(PackLoop, APackPictureIsColoredAndOfferedToContinueWhenThePackOpensAgain) {
    AppRun run = Play("wait-for Item1\n"
                      "wait 1\n"
                      "click Item1\n"
                      "wait-for PackItem0\n"
                      "wait 1\n"
                      "expect-text pnlPreview/lbTitle Halves\n"
                      "expect-text pnlPreview/lbDescription Two areas to fill.\n"
                      "screenshot pack.png\n"
                      "click PackItem0\n"
                      "wait-for uiZoomImage\n"
                      "wait 0.5\n"
                      "click BaseColor6\n"
                      "tap 150 400\n"
                      "frames 2\n"
                      "click buttonBack\n"
                      "wait-for Item1\n"
                      "wait 1\n"
                      "click Item1\n"
                      "wait-for PackItem0\n"
                      "wait 1\n"
                      "click PackItem0\n"
                      "wait-for btnContinue\n",
                      Config());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(File::Exists((folder / "data" / "finished_7").string()));
    // The pack screen covers the library: its header's banner band is drawn at the top.
    Shot shot = Load("pack.png");
    Color32 band = shot.At(10, 10);
    EXPECT_TRUE(band.g > band.r && band.g > 200) << int(band.r) << "," << int(band.g) << "," << int(band.b);
}
