// tintara-testassets: the developer test scenes' files, made from the sample catalog's numbered
// (version 2) picture, into the app's streaming-assets folder:
//   resources/test/color_data.json   its region list as plain JSON (the built-in text resource)
//   test/pieces.json.gz, test/map.png, test/line.png   region list, region texture, line art
//   test/paintdata/PAINTDATA.txt + points/*.txt   an export of some of its regions for the generator
// usage: tintara-testassets --manifest content/manifest.json --out ASSETS_DIR
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "coloring/ColorDataList.h"
#include "coloring/PaintDataList.h"
#include "coloring/PaintPointDataList.h"
#include "engine/graphics/Texture2D.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"
#include "tools/content/CatalogWriter.h"
#include "tools/content/Manifest.h"
#include "tools/content/PictureBuilder.h"
#include "tools/content/PictureFiles.h"

namespace fs = std::filesystem;

namespace {

// Points the generator's sample export may list in all: each is a JSON object in a text file, and
// the scene reads them all on one button press.
constexpr size_t MAX_SAMPLE_POINTS = 250000;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tintara-testassets: %s\n", message.c_str());
    return 1;
}

std::string Hex(int r, int g, int b) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", r & 255, g & 255, b & 255);
    return text;
}

// The pixels of one region's key color inside its box, y from the top as the export counts it.
PaintPointDataList PointsOf(const Texture2D& map, const TextRegion& region) {
    PaintPointDataList points;
    const Color32 key = region.GetColor();
    const int size = map.height();
    for (int y = region.y; y < region.y + region.height && y < size; ++y) {
        const Color32* row = map.Row(size - 1 - y);
        for (int x = region.x; x < region.x + region.width && x < map.width(); ++x) {
            if (row[x].r == key.r && row[x].g == key.g && row[x].b == key.b && row[x].a == 255)
                points.dataList.push_back({x, y});
        }
    }
    return points;
}

Status WritePaintData(const ColorDataList& list, const Texture2D& map, const fs::path& folder) {
    fs::create_directories(folder / "points");
    PaintDataList paint;
    size_t total = 0;
    for (const ColorData& color : list.colors) {
        PaintData data;
        data.ColorCode = Hex(color.r, color.g, color.b);
        data.ColorIndex = color.index;
        data.minR = color.minR, data.maxR = color.maxR, data.minG = color.minG, data.maxG = color.maxG;
        for (const TextRegion& region : color.regions) {
            PaintPointDataList points = PointsOf(map, region);
            if (points.dataList.empty() || total + points.dataList.size() > MAX_SAMPLE_POINTS)
                continue;
            total += points.dataList.size();
            fs::path file = folder / "points" / ("region_" + std::to_string(region.index) + ".txt");
            nlohmann::ordered_json json;
            to_json(json, points);
            File::WriteAllText(file.string(), json["dataList"].dump());
            PaintRegion out;
            out.PaintPointFile = fs::absolute(file).string();
            out.X = region.x, out.Y = region.y, out.Width = region.width, out.Height = region.height;
            out.r = region.r, out.g = region.g, out.b = region.b;
            data.PaintRegions.push_back(out);
        }
        if (!data.PaintRegions.empty())
            paint.dataList.push_back(std::move(data));
    }
    if (paint.dataList.empty())
        return Error{"no region of the picture fits the sample export"};
    nlohmann::ordered_json json;
    to_json(json, paint);
    // The export is a bare array; the generator wraps it itself.
    File::WriteAllText((folder / "PAINTDATA.txt").string(), json["dataList"].dump(1));
    return OkStatus();
}

} // namespace

int main(int argc, char** argv) {
    std::string manifestPath, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--manifest")
            manifestPath = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
    }
    if (manifestPath.empty() || out.empty() || argc != 5)
        return Fail("usage: tintara-testassets --manifest MANIFEST --out ASSETS_DIR");
    auto manifest = Manifest::Load(manifestPath);
    if (!manifest.ok())
        return Fail(manifest.error());
    const ManifestPicture* sample = nullptr;
    for (const auto& picture : manifest->pictures) {
        if (picture.regions) {
            sample = &picture;
            break;
        }
    }
    if (!sample)
        return Fail(manifestPath + " has no numbered (\"regions\": true) picture");
    auto source = CatalogWriter::SourceOf(manifest.value(), *sample);
    if (!source.ok())
        return Fail(source.error());

    const fs::path root(out);
    const fs::path test = root / "test";
    const fs::path picture = test / "picture";
    fs::create_directories(picture);
    fs::create_directories(root / "resources" / "test");
    PictureResult built = PictureBuilder::Build(source.value(), picture.string());
    if (!built.error.empty())
        return Fail(built.error);
    try {
        fs::copy_file(picture / PictureFiles::REGION_LIST, test / "pieces.json.gz",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(picture / PictureFiles::REGION_MAP, test / "map.png",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(picture / PictureFiles::LINE_ART, test / "line.png",
                      fs::copy_options::overwrite_existing);
        auto list = ColorDataList::LoadCompressFile((picture / PictureFiles::REGION_LIST).string());
        if (!list)
            return Fail(list.error());
        File::WriteAllText((root / "resources" / "test" / "color_data.json").string(), list->ToJson());
        Texture2D map(1, 1);
        if (!map.LoadImage(
                File::ReadAllBytes((picture / PictureFiles::REGION_MAP).string(), File::MAX_PICTURE_BYTES)))
            return Fail("region texture: " + map.lastLoadError);
        if (auto written = WritePaintData(list.value(), map, test / "paintdata"); !written)
            return Fail(written.error());
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::printf("test assets of picture %d in %s\n", sample->id, out.c_str());
    return 0;
}
