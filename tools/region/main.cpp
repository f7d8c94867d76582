// tintara-region: lets picture makers see what a tap fills, and builds region textures.
//   tintara-region walls WALLMAP_GZ X Y   fill over the wall map's wall set (row 0 = bottom)
//   tintara-region key REGION_PNG X Y     color-key fill with the color of pixel (X, Y)
//   tintara-region gen INPUT_DIR OUTPUT_DIR   PAINTDATA.txt in, MAP.png out
// The fills print {"rows": N, "spans": [[row, first, last], ...]} sorted by row, then first column.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "coloring/ScanlineAlgorithm.h"
#include "coloring/ScanlineAlgorithmv2.h"
#include "coloring/WallSet.h"
#include "coloring/tools/GenDataController.h"
#include "engine/storage/File.h"

namespace {

int Fail(const std::string& message) {
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "tintara-region: %s\n", line.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr, "usage: tintara-region walls WALLMAP_GZ X Y\n"
                         "       tintara-region key REGION_PNG X Y\n"
                         "       tintara-region gen INPUT_DIR OUTPUT_DIR\n");
    return 2;
}

bool ParseInt(const char* text, int& out) {
    std::string s(text);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
}

void PrintSpans(const ScanLineResult& result) {
    std::vector<std::tuple<int, int, int>> spans;
    spans.reserve(result.Spans().size());
    for (const ScanLineParam& span : result.Spans()) {
        spans.emplace_back(span.row, span.minColumn, span.maxColumn);
    }
    std::sort(spans.begin(), spans.end());
    std::string out = "{\"rows\": " + std::to_string(result.RowCount()) + ", \"spans\": [";
    for (size_t i = 0; i < spans.size(); ++i) {
        auto [row, first, last] = spans[i];
        out += (i ? ", [" : "[") + std::to_string(row) + ", " + std::to_string(first) + ", " +
               std::to_string(last) + "]";
    }
    out += "]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int FillWalls(const char* path, Point seed) {
    auto walls = WallSet::LoadWallMap(path, WallRows::AddMissing);
    if (!walls) {
        return Fail(walls.error());
    }
    int size = WallSet::DEFAULT_IMAGE_SIZE;
    if (seed.x < 0 || seed.y < 0 || seed.x >= size || seed.y >= size) {
        return Fail("seed " + seed.ToString() + " is outside the " + std::to_string(size) + " x " +
                    std::to_string(size) + " picture");
    }
    PrintSpans(ScanlineAlgorithm::ScanLineColorRegion(walls.value(), seed, size));
    return 0;
}

int FillKey(const char* path, Point seed) {
    std::vector<uint8_t> bytes;
    try {
        bytes = File::ReadAllBytes(path, File::MAX_PICTURE_BYTES);
    } catch (const IOException& e) {
        return Fail(e.what());
    }
    Texture2D texture(1, 1);
    if (!texture.LoadImage(bytes)) {
        return Fail(std::string(path) + ": not a readable PNG or JPEG image");
    }
    if (seed.x < 0 || seed.y < 0 || seed.x >= texture.width() || seed.y >= texture.height()) {
        return Fail("seed " + seed.ToString() + " is outside the " + std::to_string(texture.width()) + " x " +
                    std::to_string(texture.height()) + " image");
    }
    Color32 key = texture.Row(seed.y)[seed.x];
    PrintSpans(ScanlineAlgorithmv2::ScanLineColorRegion(texture, seed, key));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    std::string command = argv[1];
    if ((command == "walls" || command == "key") && argc == 5) {
        Point seed;
        if (!ParseInt(argv[3], seed.x) || !ParseInt(argv[4], seed.y)) {
            return Fail(std::string("seed \"") + argv[3] + "\" \"" + argv[4] +
                        "\" is not a pair of integers");
        }
        return command == "walls" ? FillWalls(argv[2], seed) : FillKey(argv[2], seed);
    }
    if (command == "gen" && argc == 4) {
        if (auto status = GenDataController::Generate(argv[2], argv[3]); !status) {
            return Fail(status.error());
        }
        return 0;
    }
    return Usage();
}
