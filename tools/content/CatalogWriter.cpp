/*
 * Turns a manifest into an output folder of picture files, the JSON documents that link to them,
 * and a deployment file with the addresses the app starts from. Write sets the order: pictures are
 * built and checked first, clip art that is absent or fails is taken out through Without, and a
 * Writer then makes the documents from the reduced manifest. Writer derives both the disk path and
 * the URL of a file from one relative name, which keeps links and folder layout in step. Most
 * problems do not stop the run but add to one failure count, which Write returns.
 */
#include "tools/content/CatalogWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "catalog/CategoryList.h"
#include "catalog/Clock.h"
#include "catalog/GameDataList.h"
#include "catalog/JsonRecord.h"
#include "catalog/MusicItemDataList.h"
#include "catalog/PageItemDataList.h"
#include "engine/storage/File.h"
#include "tools/content/CheckSummary.h"
#include "tools/content/Generators.h"
#include "tools/content/PictureFiles.h"
#include "tools/content/SoundSynth.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

constexpr const char* MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// Goes through sys_days, a plain count of days, so month and year ends carry over: January 31 plus
// 1 gives February 1. A negative count goes back in time, which the daily list and the page
// windows may need.
year_month_day AddDays(year_month_day d, int days) { return year_month_day{sys_days{d} + std::chrono::days{days}}; }

// Holds what the documents share: the manifest, the options, a reverse index of categories and the
// failure count. It keeps references to the manifest and options, so both must outlive it; Write
// declares its reduced manifest before the Writer for this reason.
class Writer {
public:
    // Turns the category lists round once, from category to pictures into picture to categories,
    // so Picture can look up an id without searching each category. The ids of a picture's
    // categories stay in manifest order.
    Writer(const Manifest& m, const CatalogWriter::Options& o) : manifest(m), options(o) {
        for (const auto& c : manifest.categories) {
            for (int id : c.pictures) {
                categoriesOf[id].push_back(c.id);
            }
        }
    }

    std::string Url(const std::string& relative) const { return options.baseUrl + "/" + relative; }
    std::string PictureUrl(int id, const char* file) const {
        return Url("pictures/" + std::to_string(id) + "/" + file);
    }
    // The disk twin of Url: "music/a.mp3" becomes outDir/music/a.mp3 here and baseUrl/music/a.mp3
    // there. A document's link is right only if both are given the same relative name.
    std::string Path(const std::string& relative) const { return (fs::path(options.outDir) / relative).string(); }

    // Makes a new record on each call, so callers may change theirs freely; the bulk and daily
    // lists do. Ids that FindPicture does not know are accepted too: they get the free medium
    // kind, no free hints and the wall map, which is how daily pictures outside the manifest's
    // picture list get their records.
    std::shared_ptr<GameData> Picture(int id) const {
        auto g = std::make_shared<GameData>();
        const ManifestPicture* p = manifest.FindPicture(id);
        g->itemID = id;
        g->imageUrl = PictureUrl(id, PictureFiles::LINE_ART);
        g->thumbUrl = PictureUrl(id, PictureFiles::THUMB);
        g->mapUrl = PictureUrl(id, PictureFiles::WALL_MAP);
        auto kind = p ? ManifestPicture::ItemKind(p->kind) : std::nullopt;
        g->itemKind = kind.value_or(GameData::ITEM_KIND_FREE_MEDIUM);
        g->hintFree = p ? p->hintFree : 0;
        // A picture with regions replaces the wall map address set above and gains a piece list
        // and an origin image. Version 2 goes with this set of files, so the fields have to change
        // together.
        if (p && p->regions) {
            g->version = 2;
            g->mapUrl = PictureUrl(id, PictureFiles::REGION_MAP);
            g->pieceUrl = PictureUrl(id, PictureFiles::REGION_LIST);
            g->originUrl = PictureUrl(id, PictureFiles::ORIGIN);
        }
        if (auto it = categoriesOf.find(id); it != categoriesOf.end()) {
            g->categoryids = it->second;
        }
        return g;
    }

    // A pack has no image files of its own and borrows those of its cover picture. The child
    // address must match the name under which Write stores the pack's list: pack 12 gives
    // packs/12.json in both places.
    std::shared_ptr<GameData> PackEntry(const ManifestPack& pack) const {
        auto g = std::make_shared<GameData>();
        g->itemID = pack.id;
        g->itemKind = GameData::ITEM_KIND_PACK;
        g->title = pack.title;
        g->subTitle = pack.subTitle;
        g->description = pack.description;
        g->childUrl = Url("packs/" + std::to_string(pack.id) + ".json");
        g->thumbUrl = PictureUrl(pack.cover, PictureFiles::THUMB);
        g->imageUrl = PictureUrl(pack.cover, PictureFiles::LINE_ART);
        return g;
    }

    template <typename T>
    void Document(const std::string& relative, const T& record) {
        WriteText(relative, JsonRecord::Write(record));
    }
    void WriteText(const std::string& relative, const std::string& text) {
        WriteBytes(relative, text.data(), text.size());
    }
    // The document writers end here. A failure is reported and counted instead of thrown, so one
    // bad path does not keep the remaining documents from being written.
    void WriteBytes(const std::string& relative, const void* data, size_t size) {
        try {
            fs::create_directories(fs::path(Path(relative)).parent_path());
            File::WriteAllBytes(Path(relative), data, size);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: cannot be written (%s)\n", Path(relative).c_str(), e.what());
            ++failures;
        }
    }
    // Both names are relative to the output folder, so the source must already have been made
    // there. Write calls this only after the picture jobs have finished; an unreadable source
    // counts as a failure just like an unwritable target.
    void CopyFile(const std::string& from, const std::string& to) {
        try {
            fs::create_directories(fs::path(Path(to)).parent_path());
            File::WriteAllBytes(Path(to), File::ReadAllBytes(Path(from)));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: cannot be written (%s)\n", Path(to).c_str(), e.what());
            ++failures;
        }
    }

    const Manifest& manifest;
    const CatalogWriter::Options& options;
    // Has no entry for a picture that is in no category; Picture then leaves categoryids as the
    // record was created.
    std::map<int, std::vector<int>> categoriesOf;
    // Starts from the picture failures that Write carries over, then grows with each document,
    // copy, song or badge that fails.
    int failures = 0;
};

} // namespace

Result<std::string> CatalogWriter::NormalizeBaseUrl(const std::string& url) {
    std::string u = url;
    while (!u.empty() && u.back() == '/') {
        u.pop_back();
    }
    bool known = u.rfind("file://", 0) == 0 || u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
    if (!known || u.find_first_of(" \"\\\n\r\t") != std::string::npos || u.size() < 8) {
        return Error{"base URL \"" + url + "\": must start with file://, http:// or https:// and hold no spaces"};
    }
    return u;
}

// The first of drawing, clip art and generator that is set wins. A drawing is looked up relative
// to the manifest's folder, while a clip art path is used as it stands. Only the generator case
// can return an error here; whether a file exists is not tested.
Result<PictureSource> CatalogWriter::SourceOf(const Manifest& manifest, const ManifestPicture& picture,
                                              int size) {
    PictureSource source;
    std::string file = !picture.drawing.empty() ? picture.drawing : picture.clipArt;
    // The name shown in progress and in the check's table: id 12 with drawings/fox.svg gives "12
    // fox", and a generated picture shows its generator instead of a file name.
    source.name = std::to_string(picture.id) + " " +
                  (file.empty() ? picture.generator : fs::path(file).stem().string());
    source.regions = picture.regions;
    source.size = size;
    if (!picture.drawing.empty()) {
        source.path = (fs::path(manifest.folder) / picture.drawing).string();
        return source;
    }
    if (!picture.clipArt.empty()) {
        source.path = picture.clipArt;
        source.clipArt = true;
        return source;
    }
    auto svg = Generators::Make(picture.generator, picture.seed);
    if (!svg.ok()) {
        return Error{svg.error()};
    }
    source.svgText = std::move(svg.value());
    return source;
}

// The extra one is the build day itself: 30 past days and 7 ahead make 38 pictures, with today at
// index 30.
int CatalogWriter::DailyCount(const Manifest& manifest) { return manifest.daily.pastDays + manifest.daily.aheadDays + 1; }

// Works on a copy and leaves the given manifest as it was. Packs have to be handled before
// categories, since only then is it known which packs ended up empty and must leave the category
// lists too. Categories and bonus entries stay even when their picture lists become empty.
Manifest CatalogWriter::Without(const Manifest& manifest, const std::set<int>& ids) {
    Manifest m = manifest;
    auto gone = [&](int id) { return ids.count(id) != 0; };
    auto prune = [&](std::vector<int>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    };
    std::erase_if(m.pictures, [&](const ManifestPicture& p) { return gone(p.id); });
    std::set<int> emptyPacks;
    for (auto& pack : m.packs) {
        prune(pack.pictures);
        // A pack that had no pictures to begin with is dropped here as well, even if no ids are to
        // be removed.
        if (pack.pictures.empty()) {
            emptyPacks.insert(pack.id);
        } else if (gone(pack.cover)) {
            pack.cover = pack.pictures.front();
        }
    }
    std::erase_if(m.packs, [&](const ManifestPack& p) { return emptyPacks.count(p.id) != 0; });
    for (auto& c : m.categories) {
        prune(c.pictures);
        std::erase_if(c.packs, [&](int id) { return emptyPacks.count(id) != 0; });
    }
    // A page refers to a picture either as its subject or as its card image, and losing either one
    // removes the page.
    std::erase_if(m.pages, [&](const ManifestPage& p) { return gone(p.picture) || gone(p.image); });
    for (auto& b : m.bonus) {
        prune(b.pictures);
    }
    return m;
}

int CatalogWriter::Write(const Manifest& all, const Options& options) {
    auto folderOf = [&](int id) {
        return (fs::path(options.outDir) / "pictures" / std::to_string(id)).string();
    };
    int pictureFailures = 0;

    // Clip art comes from a package that may not be installed: the catalog is then made without it.
    std::set<int> leftOut;
    for (const auto& p : all.pictures) {
        if (!p.clipArt.empty() && !fs::is_regular_file(p.clipArt)) {
            leftOut.insert(p.id);
        }
    }
    if (!leftOut.empty()) {
        std::printf("clip art: %zu pictures left out, %s is not there (package %s)\n", leftOut.size(),
                    all.clipArtRoot.c_str(), all.clipArtPackage.c_str());
    }

    // Pictures first: documents only point at files that exist.
    std::vector<CheckSummary::Job> jobs;
    // Runs parallel to the front of jobs: entry i belongs to jobs[i] and later to results[i]. Both
    // lists are filled together, pictures skipped earlier enter neither, and the daily jobs must
    // come after them so that the indexes keep matching.
    std::vector<const ManifestPicture*> jobPictures;
    for (const auto& p : all.pictures) {
        if (leftOut.count(p.id)) {
            continue;
        }
        auto source = SourceOf(all, p, options.pictureSize);
        if (!source.ok()) {
            std::fprintf(stderr, "%s: picture %d: %s\n", all.folder.c_str(), p.id, source.error().c_str());
            ++pictureFailures;
            continue;
        }
        jobs.push_back(CheckSummary::Job{std::move(source.value()), folderOf(p.id)});
        jobPictures.push_back(&p);
    }
    const int dailyCount = DailyCount(all);
    // Generators take turns: with three of them, index 4 uses the second, as 4 % 3 is 1. The
    // picture id doubles as the seed. Daily ids must not overlap the manifest's picture ids,
    // because both store their files under pictures/<id>.
    for (int k = 0; k < dailyCount; ++k) {
        int id = all.daily.firstId + k;
        const std::string& gen = all.daily.generators[k % all.daily.generators.size()];
        auto svg = Generators::Make(gen, id);
        if (!svg.ok()) {
            std::fprintf(stderr, "daily picture %d: %s\n", id, svg.error().c_str());
            ++pictureFailures;
            continue;
        }
        CheckSummary::Job job;
        job.source.name = std::to_string(id) + " daily " + gen;
        job.source.svgText = svg.value();
        job.source.size = options.pictureSize;
        job.folder = folderOf(id);
        jobs.push_back(job);
    }
    auto results = CheckSummary::RunAll(jobs, options.threads);
    pictureFailures += CheckSummary::Print(results);
    // Clip art that fails its check is not imported: a message, not a failed catalog.
    for (size_t i = 0; i < jobPictures.size(); ++i) {
        if (!jobPictures[i]->clipArt.empty() && !results[i].ok) {
            std::printf("clip art %d (%s) not imported\n", jobPictures[i]->id,
                        jobPictures[i]->clipArt.c_str());
            leftOut.insert(jobPictures[i]->id);
            --pictureFailures;
        }
    }
    // From here on the documents must use this manifest and not the full one, or they would list
    // clip art that was left out.
    const Manifest manifest = Without(all, leftOut);
    Writer w(manifest, options);
    w.failures += pictureFailures;
    // Pictures are cached in place by a hash of their source and size: a rebuild only redates documents.
    size_t cached =
        std::count_if(results.begin(), results.end(), [](const PictureResult& r) { return r.cached; });
    std::printf("%zu pictures built, %zu unchanged since the last build\n", results.size() - cached, cached);

    // Categories and their picture lists.
    CategoryList categories;
    if (options.bulkRecords > 0 && !manifest.pictures.empty()) {
        // One more than the highest category id, so it cannot clash: categories 3 and 7 give 8.
        // With no categories at all it is 1.
        int bulkCategoryId = 1;
        for (const auto& c : manifest.categories) {
            bulkCategoryId = std::max(bulkCategoryId, c.id + 1);
        }
        auto category = std::make_shared<Category>();
        category->title = "Everything";
        category->categoryID = bulkCategoryId;
        category->requestUrl = w.Url("categories/" + std::to_string(bulkCategoryId) + ".json");
        GameDataList list;
        list.dataList.reserve(static_cast<size_t>(options.bulkRecords));
        for (int i = 0; i < options.bulkRecords; ++i) {
            // Only the item id and the category change; the addresses stay those of the reused
            // picture. With three pictures, record 4 has id 1000004 and shows the second one.
            auto g = w.Picture(manifest.pictures[static_cast<size_t>(i) % manifest.pictures.size()].id);
            g->itemID = BULK_FIRST_ID + i;
            g->categoryids = {bulkCategoryId};
            list.dataList.push_back(g);
        }
        w.Document("categories/" + std::to_string(bulkCategoryId) + ".json", list);
        categories.dataList.push_back(category);
    }
    for (const auto& c : manifest.categories) {
        auto category = std::make_shared<Category>();
        category->title = c.title;
        category->categoryID = c.id;
        category->bonus = c.bonus;
        // A bonus category is still listed, but without a request address and without a list file.
        if (!c.bonus) {
            category->requestUrl = w.Url("categories/" + std::to_string(c.id) + ".json");
            GameDataList list;
            for (int id : c.pictures) {
                list.dataList.push_back(w.Picture(id));
            }
            // Packs follow the single pictures in the list. The inner loop looks a pack up by its
            // id, and an id that matches no pack adds nothing.
            for (int packId : c.packs) {
                for (const auto& pack : manifest.packs) {
                    if (pack.id == packId) {
                        list.dataList.push_back(w.PackEntry(pack));
                    }
                }
            }
            w.Document("categories/" + std::to_string(c.id) + ".json", list);
        }
        categories.dataList.push_back(category);
    }
    w.Document("categories.json", categories);

    // The daily list, newest first under month headers; the last days lie ahead of the build day and
    // the app hides them until their day.
    GameDataList daily;
    int lastMonth = -1;
    for (int k = dailyCount - 1; k >= 0; --k) {
        // Index pastDays falls on the build day. With 30 past days, index 0 is 30 days ago and
        // index 31 is tomorrow. An id belongs to its index and not to a date, so building on a
        // later day moves the same pictures to later dates.
        year_month_day day = AddDays(options.today, k - manifest.daily.pastDays);
        int y = static_cast<int>(day.year()), mo = static_cast<int>(static_cast<unsigned>(day.month()));
        // Year and month as one number, such as 202403 for March 2024, so the same month of
        // another year counts as a change. The starting value of -1 matches no month and forces a
        // header before the first picture.
        if (y * 100 + mo != lastMonth) {
            auto header = std::make_shared<GameData>();
            header->itemID = -(y * 100 + mo); // headers are not pictures; keep them clear of picture ids
            header->itemKind = GameData::ITEM_KIND_MONTH;
            header->year = y;
            header->month = mo;
            header->title = std::string(MONTH_NAMES[mo - 1]) + " " + std::to_string(y);
            daily.dataList.push_back(header);
            lastMonth = y * 100 + mo;
        }
        auto g = w.Picture(manifest.daily.firstId + k);
        g->itemKind = GameData::ITEM_KIND_FREE_MEDIUM;
        g->year = y;
        g->month = mo;
        g->day = static_cast<int>(static_cast<unsigned>(day.day()));
        daily.dataList.push_back(g);
    }
    w.Document("daily.json", daily);

    // Top pages: picture pages and link pages, each shown for a window around the build day.
    PageItemDataList pages;
    int linkNumber = 0;
    for (const auto& p : manifest.pages) {
        auto page = std::make_shared<PageItem>();
        page->Title = p.title;
        page->SubTitle = p.subTitle;
        page->Action = p.action;
        page->ActiveFrom = Clock::DayKey(AddDays(options.today, p.fromDays));
        page->ActiveEnd = Clock::DayKey(AddDays(options.today, p.toDays));
        // A picture id above zero makes a picture page, which copies its addresses from the
        // picture's record; otherwise the page is a link.
        if (p.picture > 0) {
            auto g = w.Picture(p.picture);
            page->ItemKind = PageItem::PAGE_ITEM_KIND_GAME_DATA;
            page->ItemID = g->itemID;
            page->ThumbUrl = g->thumbUrl;
            page->ImageUrl = g->imageUrl;
            page->MapUrl = g->mapUrl;
            page->PieceUrl = g->pieceUrl;
            page->HintFree = g->hintFree;
            page->categoryids = g->categoryids;
        } else {
            // A card image of its own, so it never shares a cache name with a picture.
            ++linkNumber;
            page->ItemKind = PageItem::PAGE_ITEM_KIND_OPEN_URL;
            page->ItemID = 900000 + linkNumber;
            std::string image = "pages/link_" + std::to_string(linkNumber) + ".png";
            w.CopyFile("pictures/" + std::to_string(p.image) + "/" + PictureFiles::THUMB, image);
            page->ThumbUrl = w.Url(image);
            // A link with a scheme is passed on unchanged; one without is taken as a file of this
            // catalog, so "pages/about.html" gets the base URL in front.
            bool absolute = p.link.find("://") != std::string::npos;
            page->RequestUrl = absolute ? p.link : w.Url(p.link);
        }
        pages.pages.push_back(page);
    }
    w.Document("pages.json", pages);
    w.WriteText("pages/about.html",
                "<!doctype html><html><head><meta charset=\"utf-8\"><title>About the pictures</title></head>"
                "<body><h1>Drawn for coloring</h1><p>Every picture here was drawn or generated for this "
                "app: mandalas, tilings, stained glass, animals and more.</p></body></html>\n");

    // Packs.
    for (const auto& pack : manifest.packs) {
        GameDataList list;
        for (int id : pack.pictures) {
            list.dataList.push_back(w.Picture(id));
        }
        w.Document("packs/" + std::to_string(pack.id) + ".json", list);
    }

    // Music: the built-in song first, then the downloadable ones.
    MusicItemDataList music;
    auto builtIn = std::make_shared<MusicItem>();
    builtIn->id = "default_bg";
    builtIn->title = "Quiet Morning";
    builtIn->subTitle = "Built in";
    music.dataList.push_back(builtIn);
    for (const auto& s : manifest.songs) {
        auto item = std::make_shared<MusicItem>();
        item->id = s.id;
        item->title = s.title;
        item->subTitle = s.subTitle;
        item->url = w.Url("music/" + s.id + ".mp3");
        music.dataList.push_back(item);
        std::string mp3 = w.Path("music/" + s.id + ".mp3"), stamp = w.Path("music/" + s.id + ".key");
        // Names what the song was made from: seed 7 and 90 seconds give "7/90/1". A song is
        // encoded again when this text differs from the stamp beside the MP3, or when either file
        // is missing.
        std::string key = std::to_string(s.seed) + "/" + std::to_string(s.seconds) + "/1";
        bool fresh = false;
        try {
            fresh = File::Exists(mp3) && File::Exists(stamp) && File::ReadAllText(stamp) == key;
        } catch (const std::exception&) {
        }
        if (!fresh) {
            std::error_code ignored; // a folder that cannot be made fails the write below, with its message
            fs::create_directories(fs::path(mp3).parent_path(), ignored);
            auto encoded = SoundSynth::WriteMp3(SoundSynth::Tune(s.seed, s.seconds), mp3);
            if (!encoded.ok()) {
                std::fprintf(stderr, "%s\n", encoded.error().c_str());
                ++w.failures;
            } else {
                // Stored only after the encoder reports success, so a failed attempt does not
                // record a new key for a song that was not made.
                w.WriteText("music/" + s.id + ".key", key);
            }
        }
    }
    w.Document("music.json", music);

    // Ads: rewarded videos on two networks, no full-screen ads around a picture.
    nlohmann::ordered_json ads = {
        {"listAdConfig",
         {{{"adProvider", "admob"}, {"adKind", 1003}, {"adID", "sample-reward-video"}, {"extraTag", ""}},
          {{"adProvider", "colony"}, {"adKind", 1003}, {"adID", "sample-reward-zone"}, {"extraTag", ""}}}}};
    w.WriteText("ads/ad_configs.json", ads.dump());
    w.WriteText("ads/ad_display.json", nlohmann::ordered_json{{"fullBeforePlay", false}, {"fullAfterPlay", false}}.dump());

    // Bonus files (the deep link names one of them).
    for (const auto& b : manifest.bonus) {
        GameDataList list;
        for (int id : b.pictures) {
            list.dataList.push_back(w.Picture(id));
        }
        w.Document("bonus/" + b.name + ".json", list);
    }

    // Achievement images and reward documents, at the names the built-in table asks for.
    if (manifest.achievements.unfinished > 0) {
        w.CopyFile("pictures/" + std::to_string(manifest.achievements.unfinished) + "/" + PictureFiles::THUMB,
                   "achievement/003_Eagle.png");
        // The finished image shows its picture colored in.
        std::string line = w.Path("pictures/" + std::to_string(manifest.achievements.finished) + "/" +
                                  PictureFiles::LINE_ART);
        std::vector<uint8_t> badge;
        // Reads back the line art built earlier in this run or kept from a previous one, so it has
        // to come after the picture jobs. Art that cannot be loaded leaves badge empty, and the
        // one test below covers that and an image that came out empty.
        if (auto art = LineArt::Load(line, options.pictureSize); art.ok()) {
            badge = PictureFiles::ColoredThumbnailPng(art.value(), WallChooser::Choose(art.value()));
        }
        if (badge.empty()) {
            std::fprintf(stderr, "%s: the finished achievement image cannot be made\n", line.c_str());
            ++w.failures;
        } else {
            w.WriteBytes("achievement/004_Fish.png", badge.data(), badge.size());
        }
    }
    // The free hints grow with the reward number: rewards 1 to 4 give 2, 4, 6 and 8.
    for (int r = 1; r <= 4; ++r) {
        nlohmann::ordered_json reward{{"rewardID", r}, {"title", "Reward " + std::to_string(r)}, {"hintFree", 2 * r}};
        w.WriteText("achievement/color_test/Reward" + std::to_string(r) + ".json", reward.dump());
    }

    // Most entries are addresses of documents written above and must follow any change to their
    // names. The bonus and achievement entries are folders instead: a name from bonusNames plus
    // ".json" gives a file in the bonus folder.
    nlohmann::ordered_json deployment{
        {"adConfigUrl", w.Url("ads/ad_configs.json")},
        {"adDisplayConfig", w.Url("ads/ad_display.json")},
        {"categoryUrl", w.Url("categories.json")},
        {"dailyArtUrl", w.Url("daily.json")},
        {"topPageUrl", w.Url("pages.json")},
        {"musicListUrl", w.Url("music.json")},
        {"scheme", "tintara"},
        {"requestDeepLinkUrl", w.Url("bonus")},
        {"achievementUrl", w.Url("achievement")},
        {"bonusNames", nlohmann::ordered_json::array()},
        {"builtOn", Clock::DayKey(options.today)}};
    for (const auto& b : manifest.bonus) {
        deployment["bonusNames"].push_back(b.name);
    }
    // Written last, and also when earlier steps failed, so the file's presence does not show that
    // the catalog is complete; only a returned count of zero does.
    w.WriteText(DEPLOYMENT, deployment.dump(2) + "\n");
    return w.failures;
}
