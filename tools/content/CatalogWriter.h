// Writes a whole catalog from a manifest: every picture's files, and every document the app loads
// (categories and their lists, daily list, top pages, packs, music, ads, bonus files, achievement
// images and rewards), with all URLs under one base URL, and the deployment file that names them.
#pragma once

#include <chrono>
#include <set>
#include <string>

#include "tools/content/Manifest.h"
#include "tools/content/PictureBuilder.h"

class CatalogWriter {
public:
    struct Options {
        std::string outDir;
        std::string baseUrl;               // file:///… or http://host:port/…, without a trailing slash
        std::chrono::year_month_day today; // the day the catalog is built; daily pictures count from it
        int threads = 4;
        int pictureSize = 2048; // smaller only for quick round trips of the pipeline itself
        // > 0: a first category of this many records, each a picture id of its own that reuses the
        // files of the manifest's pictures in turn: a long list for timing the library.
        int bulkRecords = 0;
    };

    // Picture ids of the bulk category: BULK_FIRST_ID, BULK_FIRST_ID + 1, ...
    static constexpr int BULK_FIRST_ID = 1'000'000;
    static constexpr int MAX_BULK_RECORDS = 100'000;

    static constexpr const char* DEPLOYMENT = "deployment.json";

    // Returns the number of failures (pictures that could not be made or failed the check, documents
    // that could not be written); messages go to stderr, the check's table to stdout.
    static int Write(const Manifest& manifest, const Options& options);
    // The manifest with these pictures taken out of every list (a pack left empty goes too).
    static Manifest Without(const Manifest& manifest, const std::set<int>& ids);
    // A base URL the app can fetch: file:// or http(s)://, trailing slashes removed; else an error.
    static Result<std::string> NormalizeBaseUrl(const std::string& url);
    // What a manifest picture is made from: its drawing file, or the SVG its generator writes.
    static Result<PictureSource> SourceOf(const Manifest& manifest, const ManifestPicture& picture,
                                          int size = LineArt::DEFAULT_IMAGE_SIZE);
    // Picture ids of the daily schedule, oldest first: firstId, firstId + 1, ...
    static int DailyCount(const Manifest& manifest);
};
