// The thumbnail redraw in the whole app: a numbered-region picture (the sample catalog's "Numbered
// glass", made by the same generator and seed) whose coloring was cut short is redrawn from its
// region files at the next start, before the library shows.
#include <gtest/gtest.h>

#include <string>

#include "coloring/ColorDataList.h"
#include "tests/e2e/MenuServer.h"

namespace menu_e2e {
namespace {

// The manifest below and the request_draw_thumb value in prefs.json spell this id out as 607, so
// the three have to change together.
constexpr int PICTURE = 607;
constexpr const char* NUMBERED_GLASS = R"({
 "pictures":[{"id":607,"kind":"medium","generator":"stained-glass","seed":42,"regions":true}],
 "categories":[{"id":1,"title":"Glass","pictures":[607]}]
})";

class ThumbnailRedrawRun : public MenuServer {};

} // namespace

TEST_F(ThumbnailRedrawRun, AnInterruptedNumberedPictureIsRedrawnAtTheNextStart) {
    const fs::path glass = fs::path(TINTARA_BINARY_DIR) / "e2e" / "numbered_glass";
    fs::create_directories(glass);
    auto manifest = Manifest::Parse(NUMBERED_GLASS, "numbered glass", glass.string());
    ASSERT_TRUE(manifest) << manifest.error();
    CatalogWriter::Options options;
    options.outDir = glass.string();
    options.baseUrl = CATALOG_BASE;
    options.today = std::chrono::year_month_day{std::chrono::year{BUILD_YEAR},
                                                std::chrono::month{BUILD_MONTH}, std::chrono::day{BUILD_DAY}};
    ASSERT_EQ(CatalogWriter::Write(manifest.value(), options), 0);
    const fs::path files = glass / "pictures" / std::to_string(PICTURE);

    auto site = NewSite("NumberedGlass");
    ASSERT_TRUE(site->Ok());
    fs::create_directories(site->Data());
    // overwrite_existing keeps the copy from throwing when the site's data folder still holds a
    // file of that name.
    auto copy = [&](const char* from, const std::string& to) {
        fs::copy_file(files / from, site->Data() / to, fs::copy_options::overwrite_existing);
    };
    copy(PictureFiles::LINE_ART, GameData::GetImageUrl(PICTURE));
    copy(PictureFiles::REGION_MAP, GameData::GetMapUrl(PICTURE));
    copy(PictureFiles::REGION_LIST, GameData::GetPieceUrl(PICTURE));
    copy(PictureFiles::ORIGIN, GameData::GetOriginImage(PICTURE));
    // The record as an older app wrote it: the indexes of the colored regions, here the first ten.
    auto colors = ColorDataList::LoadCompressFile((files / PictureFiles::REGION_LIST).string());
    ASSERT_TRUE(colors) << colors.error();
    std::string record;
    // listed goes up for every region, while the post-increment lets through only the values 0 to
    // 9, so ten indexes land in the record, joined by commas with none in front. Its final value
    // is the picture's region count, which the check below needs to be at least ten.
    int listed = 0;
    for (const auto& color : colors->colors) {
        for (const auto& region : color.regions) {
            if (listed++ < 10)
                record += (record.empty() ? "" : ",") + std::to_string(region.index);
        }
    }
    ASSERT_GE(listed, 10);
    File::WriteAllText((site->Data() / GameData::GetFinishedPieceUrl(PICTURE)).string(), record);
    // Both keys have to be in place before the app starts: they are the request that the run
    // answers. The last check searches for their shared prefix, request_draw, so one key left
    // behind is enough to fail it.
    File::WriteAllText((site->Data() / "prefs.json").string(),
                       R"({"request_draw_thumb":607,"request_draw_version":2})");

    AppRun run = site->Run("wait-for Item0\nwait 0.5\ndump end.json\n", site->Args());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // A picture that does not decode fails the test here and comes back as an empty image, so the
    // size checks that follow fail too instead of a missing value being read.
    auto read = [&](const std::string& name) {
        auto bytes = File::ReadAllBytes((site->Data() / name).string());
        auto image = ImageCodec::DecodePng(bytes.data(), bytes.size());
        EXPECT_TRUE(image) << name;
        return image ? image.value() : DecodedImage{};
    };
    DecodedImage work = read(GameData::GetFinishedWork(PICTURE));
    ASSERT_EQ(work.width, 2048);
    int marked = 0;
    for (const Color32& p : work.pixels)
        marked += p == Color32(0, 0, 0, 255);
    EXPECT_GT(marked, 1000) << "the ten regions are marked in the work";
    // The bound is half of the 4194304 pixels, 2097152: a work marked all over would fail it,
    // since just ten regions were in the record.
    EXPECT_LT(marked, 2048 * 2048 / 2);
    DecodedImage thumb = read(GameData::GetThumbUrl(PICTURE));
    EXPECT_EQ(thumb.width, 450);
    std::string prefs = File::ReadAllText((site->Data() / "prefs.json").string());
    EXPECT_EQ(prefs.find("request_draw"), std::string::npos) << prefs;
}

} // namespace menu_e2e
