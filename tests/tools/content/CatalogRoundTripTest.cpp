// A small catalog made end to end: every document parses with the app's records, every wall map is
// the one its line art gives, and every URL in the documents names a file that exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

#include "catalog/AdDisplayConfig.h"
#include "catalog/CategoryList.h"
#include "catalog/GameDataList.h"
#include "catalog/JsonRecord.h"
#include "catalog/MusicItemDataList.h"
#include "catalog/PageItemDataList.h"
#include "coloring/ColorDataList.h"
#include "coloring/WallSet.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "tests/engine/storage/TempFolder.h"
#include "tools/content/CatalogWriter.h"
#include "tools/content/PictureBuilder.h"
#include "tools/content/PictureFiles.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

constexpr int SIZE = 384; // small pictures keep the round trip quick; the app's size is tested elsewhere

const char* DRAWING =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">"
    "<g fill=\"none\" stroke=\"#000\" stroke-width=\"4\"><circle cx=\"256\" cy=\"256\" r=\"180\"/>"
    "<path d=\"M76 256 H436 M256 76 V436\"/><circle cx=\"256\" cy=\"256\" r=\"1.5\" stroke-width=\"1\"/></g></svg>";

const char* MANIFEST = R"({
 "pictures":[
  {"id":11,"drawing":"drawings/wheel.svg","kind":"large","hintFree":2},
  {"id":12,"generator":"stained-glass","seed":3,"kind":"new-medium"},
  {"id":13,"generator":"tiling-hex","seed":1},
  {"id":14,"generator":"stained-glass","seed":9,"regions":true}
 ],
 "categories":[
  {"id":1,"title":"One","pictures":[11,12],"packs":[900]},
  {"id":2,"title":"Two","pictures":[13,12]},
  {"id":3,"title":"Bonus","bonus":true}
 ],
 "packs":[{"id":900,"title":"Pack","subTitle":"Two","description":"d","cover":13,"pictures":[13,11]}],
 "daily":{"firstId":70,"generators":["mandala","pattern-sunburst"],"pastDays":2,"aheadDays":2},
 "pages":[
  {"picture":11,"title":"Wheel","subTitle":"s","action":"PLAY","fromDays":-1,"toDays":5},
  {"link":"pages/about.html","image":12,"title":"About","action":"OPEN"}
 ],
 "songs":[{"id":"song_short","title":"Short","seed":2,"seconds":2}],
 "bonus":[{"name":"gift","pictures":[14]}],
 "achievements":{"unfinished":11,"finished":12}
})";

class CatalogRoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("tintara_catalog_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "src" / "drawings");
        File::WriteAllText((root / "src" / "drawings" / "wheel.svg").string(), DRAWING);
        File::WriteAllText((root / "src" / "manifest.json").string(), MANIFEST);
        auto manifest = Manifest::Load((root / "src" / "manifest.json").string());
        ASSERT_TRUE(manifest.ok()) << manifest.error();
        options.outDir = (root / "out").string();
        options.baseUrl = "file://" + options.outDir;
        // The last day of a year: the days ahead fall into the next year's January.
        options.today = year_month_day{year{2026}, month{12}, day{31}};
        options.threads = 2;
        options.pictureSize = SIZE;
        failures = CatalogWriter::Write(manifest.value(), options);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static std::string PathOf(const std::string& url) {
        EXPECT_EQ(url.rfind(options.baseUrl + "/", 0), 0u) << url;
        return url.substr(std::string("file://").size());
    }
    template <typename T>
    static T Doc(const std::string& url) {
        auto parsed = JsonRecord::Parse<T>(File::ReadAllText(PathOf(url)));
        EXPECT_TRUE(parsed.ok()) << url << ": " << (parsed.ok() ? "" : parsed.error());
        return parsed.ok() ? std::move(parsed.value()) : T{};
    }
    static nlohmann::json Deployment() {
        return nlohmann::json::parse(File::ReadAllText(options.outDir + "/" + CatalogWriter::DEPLOYMENT));
    }

    static inline fs::path root;
    static inline CatalogWriter::Options options;
    static inline int failures = -1;
};

} // namespace

TEST_F(CatalogRoundTrip, EveryUrlInEveryDocumentNamesAFile) {
    EXPECT_EQ(failures, 0);
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                               const std::string& doc) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if (s.find("://") != std::string::npos) {
                // The deployment file also names the two base folders (bonus files, achievement images).
                bool base = doc.ends_with(CatalogWriter::DEPLOYMENT) && fs::is_directory(PathOf(s));
                EXPECT_TRUE(base || fs::is_regular_file(PathOf(s))) << doc << " names a missing file: " << s;
            }
        } else if (j.is_structured()) {
            for (const auto& v : j) {
                walk(v, doc);
            }
        }
    };
    int documents = 0;
    for (const auto& entry : fs::recursive_directory_iterator(options.outDir)) {
        if (entry.path().extension() == ".json" && entry.path().filename() != PictureBuilder::STAMP) {
            walk(nlohmann::json::parse(File::ReadAllText(entry.path().string())), entry.path().string());
            ++documents;
        }
    }
    EXPECT_GE(documents, 12);
    auto d = Deployment();
    EXPECT_TRUE(fs::is_directory(PathOf(d["requestDeepLinkUrl"])));
    EXPECT_TRUE(fs::is_regular_file(PathOf(d["requestDeepLinkUrl"].get<std::string>() + "/gift.json")));
    EXPECT_TRUE(fs::is_regular_file(PathOf(d["achievementUrl"].get<std::string>() + "/003_Eagle.png")));
    EXPECT_TRUE(fs::is_regular_file(PathOf(d["achievementUrl"].get<std::string>() + "/color_test/Reward4.json")));
}

TEST_F(CatalogRoundTrip, DocumentsParseWithTheAppsRecords) {
    auto d = Deployment();
    auto categories = Doc<CategoryList>(d["categoryUrl"]);
    ASSERT_EQ(categories.dataList.size(), 3u);
    EXPECT_TRUE(categories.dataList[2]->bonus);
    EXPECT_TRUE(categories.dataList[2]->requestUrl.empty());
    auto first = Doc<GameDataList>(categories.dataList[0]->requestUrl);
    ASSERT_EQ(first.dataList.size(), 3u);
    EXPECT_EQ(first.dataList[0]->itemKind, GameData::ITEM_KIND_FREE_LARGE);
    EXPECT_EQ(first.dataList[0]->hintFree, 2);
    EXPECT_EQ(first.dataList[1]->itemKind, GameData::ITEM_KIND_NEW_ART_MEDIUM);
    EXPECT_EQ(first.dataList[1]->categoryids, (std::vector<int>{1, 2}));
    const auto& pack = first.dataList[2];
    EXPECT_EQ(pack->itemKind, GameData::ITEM_KIND_PACK);
    EXPECT_EQ(Doc<GameDataList>(pack->childUrl).dataList.size(), 2u);

    auto pages = Doc<PageItemDataList>(d["topPageUrl"]);
    ASSERT_EQ(pages.pages.size(), 2u);
    EXPECT_EQ(pages.pages[0]->ItemKind, PageItem::PAGE_ITEM_KIND_GAME_DATA);
    EXPECT_EQ(pages.pages[0]->ActiveFrom, 20261230);
    EXPECT_EQ(pages.pages[0]->ActiveEnd, 20270105);
    EXPECT_EQ(pages.pages[1]->ItemKind, PageItem::PAGE_ITEM_KIND_OPEN_URL);
    EXPECT_FALSE(pages.pages[1]->RequestUrl.empty());

    auto music = Doc<MusicItemDataList>(d["musicListUrl"]);
    ASSERT_EQ(music.dataList.size(), 2u);
    EXPECT_EQ(music.dataList[0]->id, "default_bg");
    auto mp3 = File::ReadAllBytes(PathOf(music.dataList[1]->url));
    ASSERT_GT(mp3.size(), 1000u);
    EXPECT_TRUE((mp3[0] == 'I' && mp3[1] == 'D' && mp3[2] == '3') || (mp3[0] == 0xFF && (mp3[1] & 0xE0) == 0xE0));

    Doc<AdDisplayConfig>(d["adDisplayConfig"]);
    auto ads = nlohmann::json::parse(File::ReadAllText(PathOf(d["adConfigUrl"])));
    EXPECT_EQ(ads["listAdConfig"][0]["adKind"], 1003);

    auto bonus = Doc<GameDataList>(d["requestDeepLinkUrl"].get<std::string>() + "/gift.json");
    ASSERT_EQ(bonus.dataList.size(), 1u);
    const auto& numbered = bonus.dataList[0];
    EXPECT_EQ(numbered->version, 2);
    auto regions = ColorDataList::LoadCompressFile(PathOf(numbered->pieceUrl));
    ASSERT_TRUE(regions.ok()) << regions.error();
    EXPECT_FALSE(regions->colors.empty());
    auto keyBytes = File::ReadAllBytes(PathOf(numbered->mapUrl));
    auto keys = ImageCodec::DecodePng(keyBytes.data(), keyBytes.size());
    ASSERT_TRUE(keys.ok());
    // Each region's key color is found at its box's pixels in the region texture.
    const TextRegion& r = regions->colors[0].regions[0];
    bool found = false;
    for (int y = r.y; y < r.y + r.height && !found; ++y) {
        for (int x = r.x; x < r.x + r.width && !found; ++x) {
            found = keys->pixels[static_cast<size_t>(SIZE - 1 - y) * SIZE + x] == r.GetColor();
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(CatalogRoundTrip, DailyListIsDatedFromTheBuildDayUnderMonthHeaders) {
    auto daily = Doc<GameDataList>(Deployment()["dailyArtUrl"]);
    std::vector<std::string> shape;
    for (const auto& g : daily.dataList) {
        shape.push_back(g->itemKind == GameData::ITEM_KIND_MONTH
                            ? "M" + std::to_string(g->year) + "-" + std::to_string(g->month)
                            : std::to_string(g->month) + "/" + std::to_string(g->day));
    }
    EXPECT_EQ(shape, (std::vector<std::string>{"M2027-1", "1/2", "1/1", "M2026-12", "12/31", "12/30", "12/29"}));
    EXPECT_EQ(daily.dataList[0]->title, "January 2027");
}

TEST_F(CatalogRoundTrip, EveryWallMapIsTheOneItsLineArtGives) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(options.outDir + "/pictures")) {
        std::string folder = entry.path().string();
        auto walls = WallSet::LoadWallMap(folder + "/" + PictureFiles::WALL_MAP, WallRows::AddMissing, SIZE);
        ASSERT_TRUE(walls.ok()) << folder << ": " << walls.error();
        auto png = File::ReadAllBytes(folder + "/" + PictureFiles::LINE_ART);
        auto art = LineArt::FromPngBytes(png, folder, SIZE);
        ASSERT_TRUE(art.ok()) << art.error();
        WallChooser expected = WallChooser::Choose(art.value());
        int mismatches = 0, darkOpen = 0;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                bool wall = walls->IsWall(SIZE - 1 - y, x);
                mismatches += wall != expected.IsWall(x, y);
                darkOpen += !wall && art->At(x, y) >= WallChooser::HIGH_COVERAGE;
            }
        }
        EXPECT_EQ(mismatches, 0) << folder;
        EXPECT_EQ(darkOpen, 0) << folder;
        auto thumb = File::ReadAllBytes(folder + "/" + PictureFiles::THUMB);
        auto decoded = ImageCodec::DecodePng(thumb.data(), thumb.size());
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded->width, PictureFiles::THUMB_SIZE);
        ++checked;
    }
    EXPECT_EQ(checked, 4 + 5);
}

TEST_F(CatalogRoundTrip, UnchangedPicturesAreNotRenderedAgain) {
    PictureSource source;
    source.name = "wheel";
    source.path = (root / "src" / "drawings" / "wheel.svg").string();
    source.size = SIZE;
    PictureResult again = PictureBuilder::Build(source, options.outDir + "/pictures/11");
    EXPECT_TRUE(again.cached);
    EXPECT_TRUE(again.ok);
    source.size = SIZE / 2; // another size is another picture
    EXPECT_FALSE(PictureBuilder::Build(source, (root / "other").string()).cached);
}

TEST(PictureAtAppSize, LineArtIsFullSizeOnClearGroundWithAWallEntryPerRow) {
    TempFolder temp;
    fs::path folder = temp.path;
    PictureSource source;
    source.name = "ring";
    source.svgText = DRAWING;
    PictureResult result = PictureBuilder::Build(source, folder.string());
    ASSERT_TRUE(result.ok) << result.error;
    auto png = File::ReadAllBytes((folder / PictureFiles::LINE_ART).string());
    auto line = ImageCodec::DecodePng(png.data(), png.size());
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line->width, WallSet::DEFAULT_IMAGE_SIZE);
    EXPECT_EQ(line->height, WallSet::DEFAULT_IMAGE_SIZE);
    EXPECT_EQ(line->pixels[0].a, 0); // clear ground
    auto walls = Walls::FromJson(Util::ReadCompressFile((folder / PictureFiles::WALL_MAP).string()));
    ASSERT_TRUE(walls.ok());
    ASSERT_EQ(walls->walls.size(), 2048u);
    EXPECT_EQ(walls->walls.front().row, 2047);
    EXPECT_EQ(walls->walls.back().row, 0);
}
