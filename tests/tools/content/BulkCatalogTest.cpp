// The long list for timing the library: a first category of N records, each a picture id of its own,
// reusing the files of the manifest's pictures in turn; the rest of the catalog as without it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "catalog/CategoryList.h"
#include "catalog/GameDataList.h"
#include "catalog/JsonRecord.h"
#include "engine/storage/File.h"
#include "tools/content/CatalogWriter.h"
#include "tools/content/ContentCommand.h"
#include "tools/content/Manifest.h"

namespace fs = std::filesystem;

namespace {

const char* MANIFEST = R"({
 "pictures":[
  {"id":11,"generator":"mandala","seed":1,"kind":"large"},
  {"id":12,"generator":"mandala","seed":2}
 ],
 "categories":[{"id":4,"title":"One","pictures":[12,11]},{"id":2,"title":"Two","pictures":[11]}],
 "daily":{"firstId":70,"generators":["mandala"],"pastDays":0,"aheadDays":0}
})";

class BulkCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tintara_bulk_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        File::WriteAllText((root / "manifest.json").string(), MANIFEST);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Local(const std::string& url) const { return url.substr(std::string("file://").size()); }
    template <typename T> T Doc(const std::string& url) const {
        auto parsed = JsonRecord::Parse<T>(File::ReadAllText(Local(url), File::MAX_JSON_BYTES));
        EXPECT_TRUE(parsed.ok()) << url << ": " << (parsed.ok() ? "" : parsed.error());
        return parsed.ok() ? std::move(parsed.value()) : T{};
    }
    int Catalog(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"catalog",
                                      "--manifest",
                                      (root / "manifest.json").string(),
                                      "--out",
                                      (root / "out").string(),
                                      "--base-url",
                                      "file://" + (root / "out").string(),
                                      "--jobs",
                                      "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        return ContentCommand::Run(args);
    }

    fs::path root;
};

} // namespace

TEST_F(BulkCatalog, TenThousandRecordsComeFirstAndReuseThePicturesFiles) {
    auto manifest = Manifest::Load((root / "manifest.json").string());
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    CatalogWriter::Options options;
    options.outDir = (root / "out").string();
    options.baseUrl = "file://" + options.outDir;
    options.today =
        std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{5}, std::chrono::day{4}};
    options.threads = 2;
    options.pictureSize = 384; // small pictures: what is tested is the list
    options.bulkRecords = 10'000;
    ASSERT_EQ(CatalogWriter::Write(manifest.value(), options), 0);
    auto categories = Doc<CategoryList>("file://" + (root / "out" / "categories.json").string());
    ASSERT_EQ(categories.dataList.size(), 3u);
    const auto& bulk = *categories.dataList[0];
    EXPECT_EQ(bulk.categoryID, 5); // clear of the manifest's own ids
    EXPECT_EQ(categories.dataList[1]->categoryID, 4);
    EXPECT_EQ(Doc<GameDataList>(categories.dataList[1]->requestUrl).dataList.size(), 2u);

    auto list = Doc<GameDataList>(bulk.requestUrl);
    ASSERT_EQ(list.dataList.size(), 10'000u);
    EXPECT_LT(fs::file_size(Local(bulk.requestUrl)), File::MAX_JSON_BYTES);
    std::set<int> ids;
    std::set<std::string> thumbs;
    for (const auto& g : list.dataList) {
        ids.insert(g->itemID);
        thumbs.insert(g->thumbUrl);
        EXPECT_EQ(g->categoryids, (std::vector<int>{5}));
    }
    EXPECT_EQ(ids.size(), 10'000u);
    EXPECT_EQ(*ids.begin(), CatalogWriter::BULK_FIRST_ID);
    ASSERT_EQ(thumbs.size(), 2u); // the two pictures' files, in turn
    for (const auto& t : thumbs)
        EXPECT_TRUE(fs::is_regular_file(Local(t))) << t;
    EXPECT_EQ(list.dataList[0]->itemKind, GameData::ITEM_KIND_FREE_LARGE);
    EXPECT_EQ(list.dataList[1]->itemKind, GameData::ITEM_KIND_FREE_MEDIUM);
    EXPECT_EQ(list.dataList[2]->imageUrl, list.dataList[0]->imageUrl);
}

TEST_F(BulkCatalog, ACountThatIsNotOneIsRefused) {
    for (const char* count : {"0", "-3", "many", "12x", "100001"})
        EXPECT_EQ(Catalog({"--bulk", count}), 1) << count;
    EXPECT_FALSE(fs::exists(root / "out" / "categories.json"));
}
