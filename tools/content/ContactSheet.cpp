#include "tools/content/ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/graphics/ImageCodec.h"
#include "engine/storage/File.h"
#include "tools/content/PictureFiles.h"

namespace fs = std::filesystem;

std::vector<std::string> ContactSheet::FindThumbs(const std::string& catalogDir) {
    std::vector<std::pair<long, std::string>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(catalogDir) / "pictures", ec)) {
        fs::path thumb = entry.path() / PictureFiles::THUMB;
        if (entry.is_directory() && fs::exists(thumb)) {
            long id = std::strtol(entry.path().filename().c_str(), nullptr, 10);
            found.emplace_back(id, thumb.string());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> thumbs;
    for (auto& f : found) {
        thumbs.push_back(f.second);
    }
    return thumbs;
}

std::vector<std::string> ContactSheet::CategoryThumbs(const std::string& catalogDir, int categoryId) {
    std::vector<std::string> thumbs;
    fs::path list = fs::path(catalogDir) / "categories" / (std::to_string(categoryId) + ".json");
    try {
        auto doc = nlohmann::json::parse(File::ReadAllText(list.string(), File::MAX_JSON_BYTES));
        for (const auto& item : doc.at("dataList")) {
            fs::path thumb = fs::path(catalogDir) / "pictures" / std::to_string(item.value("itemID", -1)) /
                             PictureFiles::THUMB;
            if (fs::exists(thumb)) { // pack entries have no folder of their own
                thumbs.push_back(thumb.string());
            }
        }
    } catch (const std::exception&) {
        // No such category: an empty sheet, which Write reports.
    }
    return thumbs;
}

Status ContactSheet::Write(const std::vector<std::string>& thumbs, const std::string& outPath, int columns) {
    if (thumbs.empty()) {
        return Error{outPath + ": no thumbnails to put on the sheet"};
    }
    columns = std::clamp(columns, 1, static_cast<int>(thumbs.size()));
    int rows = (static_cast<int>(thumbs.size()) + columns - 1) / columns;
    int width = columns * (CELL + GAP) + GAP, height = rows * (CELL + GAP) + GAP;
    std::vector<Color32> sheet(static_cast<size_t>(width) * height, Color32{60, 60, 70, 255});
    std::string failed;
    for (size_t i = 0; i < thumbs.size(); ++i) {
        int cx = GAP + static_cast<int>(i % columns) * (CELL + GAP);
        int cyTop = GAP + static_cast<int>(i / columns) * (CELL + GAP);
        DecodedImage image;
        try {
            auto bytes = File::ReadAllBytes(thumbs[i]);
            auto decoded = ImageCodec::Decode(bytes.data(), bytes.size());
            if (decoded.ok()) {
                image = std::move(decoded.value());
            }
        } catch (const std::exception&) {
        }
        if (image.width == 0) {
            failed += (failed.empty() ? "" : ", ") + thumbs[i];
        }
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x) {
                Color32 c{128, 128, 128, 255};
                if (image.width > 0) {
                    // Rows of both images count from the bottom; sample the nearest source pixel.
                    int sx = x * image.width / CELL, sy = (CELL - 1 - y) * image.height / CELL;
                    c = image.pixels[static_cast<size_t>(sy) * image.width + sx];
                    c.a = 255;
                }
                int row = height - 1 - (cyTop + y);
                sheet[static_cast<size_t>(row) * width + cx + x] = c;
            }
        }
    }
    auto png = ImageCodec::EncodePng(sheet.data(), width, height);
    if (!png.ok()) {
        return Error{outPath + ": " + png.error()};
    }
    try {
        File::WriteAllBytes(outPath, png.value());
    } catch (const std::exception& e) {
        return Error{outPath + ": " + e.what()};
    }
    if (!failed.empty()) {
        return Error{"unreadable thumbnails: " + failed};
    }
    return OkStatus();
}
