#include "tools/content/PictureFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "coloring/ColorDataList.h"
#include "engine/core/Color32.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"

namespace {

Status WritePng(const std::vector<Color32>& pixels, int size, const std::string& path) {
    auto png = ImageCodec::EncodePng(pixels.data(), size, size);
    if (!png.ok()) {
        return Error{path + ": " + png.error()};
    }
    File::WriteAllBytes(path, png.value());
    return OkStatus();
}

// Colors of the reference image: soft, distinct, pleasant next to each other.
constexpr std::array<Color32, 10> ORIGIN_PALETTE = {
    Color32{239, 111, 108, 255}, Color32{255, 179, 71, 255},  Color32{253, 231, 118, 255},
    Color32{150, 206, 120, 255}, Color32{84, 170, 160, 255},  Color32{104, 160, 222, 255},
    Color32{150, 120, 200, 255}, Color32{232, 140, 190, 255}, Color32{190, 150, 110, 255},
    Color32{240, 240, 232, 255}};

} // namespace

std::vector<uint8_t> PictureFiles::ThumbnailPng(const LineArt& art, int thumbSize) {
    const int n = art.size;
    std::vector<Color32> pixels(static_cast<size_t>(thumbSize) * thumbSize);
    for (int ty = 0; ty < thumbSize; ++ty) {
        int y0 = ty * n / thumbSize, y1 = std::max(y0 + 1, (ty + 1) * n / thumbSize);
        for (int tx = 0; tx < thumbSize; ++tx) {
            int x0 = tx * n / thumbSize, x1 = std::max(x0 + 1, (tx + 1) * n / thumbSize);
            unsigned sum = 0, count = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    sum += art.At(x, y);
                    ++count;
                }
            }
            uint8_t v = static_cast<uint8_t>(255 - (count ? sum / count : 0));
            pixels[static_cast<size_t>(thumbSize - 1 - ty) * thumbSize + tx] = Color32{v, v, v, 255};
        }
    }
    auto png = ImageCodec::EncodePng(pixels.data(), thumbSize, thumbSize);
    return png.ok() ? std::move(png.value()) : std::vector<uint8_t>{};
}

std::vector<uint8_t> PictureFiles::ColoredThumbnailPng(const LineArt& art, const WallChooser& walls, int thumbSize) {
    const int n = art.size;
    AreaLabels areas = walls.Areas();
    int ground = static_cast<int>(std::max_element(areas.areaSize.begin(), areas.areaSize.end()) -
                                  areas.areaSize.begin());
    std::vector<Color32> pixels(static_cast<size_t>(thumbSize) * thumbSize);
    for (int ty = 0; ty < thumbSize; ++ty) {
        int y0 = ty * n / thumbSize, y1 = std::max(y0 + 1, (ty + 1) * n / thumbSize);
        for (int tx = 0; tx < thumbSize; ++tx) {
            int x0 = tx * n / thumbSize, x1 = std::max(x0 + 1, (tx + 1) * n / thumbSize);
            unsigned r = 0, g = 0, b = 0, count = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    int32_t a = areas.At(x, y);
                    Color32 c = a == AreaLabels::NONE || a == ground
                                    ? Color32{255, 255, 255, 255}
                                    : ORIGIN_PALETTE[static_cast<size_t>(a * 7) % ORIGIN_PALETTE.size()];
                    unsigned keep = 255 - art.At(x, y);
                    r += c.r * keep / 255, g += c.g * keep / 255, b += c.b * keep / 255;
                    ++count;
                }
            }
            pixels[static_cast<size_t>(thumbSize - 1 - ty) * thumbSize + tx] =
                Color32{static_cast<uint8_t>(r / count), static_cast<uint8_t>(g / count),
                        static_cast<uint8_t>(b / count), 255};
        }
    }
    auto png = ImageCodec::EncodePng(pixels.data(), thumbSize, thumbSize);
    return png.ok() ? std::move(png.value()) : std::vector<uint8_t>{};
}

Status PictureFiles::Write(const LineArt& art, const WallChooser& walls, const std::string& folder) {
    try {
        std::filesystem::create_directories(folder);
        const int n = art.size;
        std::vector<Color32> line(static_cast<size_t>(n) * n);
        for (int y = 0; y < n; ++y) {
            Color32* row = line.data() + static_cast<size_t>(n - 1 - y) * n;
            for (int x = 0; x < n; ++x) {
                row[x] = Color32{0, 0, 0, art.At(x, y)};
            }
        }
        if (auto written = WritePng(line, n, File::Combine(folder, LINE_ART)); !written.ok()) {
            return written;
        }
        Util::WriteCompressFile(File::Combine(folder, WALL_MAP), walls.ToWalls().ToJson());
        auto thumb = ThumbnailPng(art);
        if (thumb.empty()) {
            return Error{folder + ": the thumbnail cannot be encoded"};
        }
        File::WriteAllBytes(File::Combine(folder, THUMB), thumb);
    } catch (const std::exception& e) {
        return Error{folder + ": " + e.what()};
    }
    return OkStatus();
}

Status PictureFiles::WriteRegions(const LineArt& art, const WallChooser& walls, const std::string& folder) {
    const int n = art.size;
    const size_t count = static_cast<size_t>(n) * n;
    AreaLabels areas = walls.Areas();

    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes(areas.Count(), Box{n, n, -1, -1});
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int32_t a = areas.At(x, y);
            if (a != AreaLabels::NONE) {
                Box& b = boxes[a];
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
        }
    }
    // Palette color of each region: neighbors in the picture's reading order rarely share one.
    ColorDataList list;
    list.colors.resize(ORIGIN_PALETTE.size());
    for (size_t c = 0; c < ORIGIN_PALETTE.size(); ++c) {
        ColorData& data = list.colors[c];
        data.r = ORIGIN_PALETTE[c].r, data.g = ORIGIN_PALETTE[c].g, data.b = ORIGIN_PALETTE[c].b;
        data.index = static_cast<int>(c) + 1;
        data.minG = data.maxG = static_cast<int>(c) + 1;
        data.minR = 1;
    }
    std::vector<Color32> key(areas.Count()), paint(areas.Count());
    for (int a = 0; a < areas.Count(); ++a) {
        const Box& b = boxes[a];
        size_t c = static_cast<size_t>(a * 7 + (b.x0 + b.y0) / 97) % ORIGIN_PALETTE.size();
        ColorData& data = list.colors[c];
        int number = static_cast<int>(data.regions.size()) + 1;
        if (number > MAX_REGIONS_PER_COLOR) {
            return Error{folder + ": too many regions for numbered coloring (" + std::to_string(areas.Count()) + ")"};
        }
        TextRegion region;
        region.index = a + 1;
        region.x = b.x0, region.y = b.y0;
        region.width = b.x1 - b.x0 + 1, region.height = b.y1 - b.y0 + 1;
        region.valid = true;
        region.r = number, region.g = data.minG, region.b = 128;
        data.regions.push_back(region);
        data.maxR = number;
        key[a] = region.GetColor();
        paint[a] = ORIGIN_PALETTE[c];
    }
    std::erase_if(list.colors, [](const ColorData& d) { return d.regions.empty(); });

    std::vector<Color32> regionMap(count), origin(count);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            size_t out = static_cast<size_t>(n - 1 - y) * n + x;
            int32_t a = areas.At(x, y);
            Color32 ground = a == AreaLabels::NONE ? Color32{255, 255, 255, 255} : paint[a];
            regionMap[out] = a == AreaLabels::NONE ? Color32{0, 0, 0, 0} : key[a];
            // The reference shows the line art over its colors.
            int cov = art.At(x, y);
            auto mix = [cov](uint8_t v) { return static_cast<uint8_t>(v * (255 - cov) / 255); };
            origin[out] = Color32{mix(ground.r), mix(ground.g), mix(ground.b), 255};
        }
    }
    try {
        if (auto s = WritePng(regionMap, n, File::Combine(folder, REGION_MAP)); !s.ok()) {
            return s;
        }
        if (auto s = WritePng(origin, n, File::Combine(folder, ORIGIN)); !s.ok()) {
            return s;
        }
        Util::WriteCompressFile(File::Combine(folder, REGION_LIST), list.ToJson());
    } catch (const std::exception& e) {
        return Error{folder + ": " + e.what()};
    }
    return OkStatus();
}
