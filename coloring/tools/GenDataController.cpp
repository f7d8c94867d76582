#include "coloring/tools/GenDataController.h"

#include "coloring/PaintDataList.h"
#include "coloring/PaintPointDataList.h"
#include "engine/core/Log.h"
#include "engine/storage/File.h"
#include "engine/storage/JsonReader.h"

namespace {
// The export holds bare arrays: each is the dataList of its record (null reads as an empty list).
template <typename T> T ParseWrapped(const std::string& text) {
    auto doc = JsonReader::ParseText(text);
    if (!doc) {
        throw JsonFormatError(doc.error());
    }
    T list;
    if (!doc->is_null()) {
        JsonReader::ReadValue(doc.value(), list.dataList, JsonInts::CutFraction, "dataList");
    }
    return list;
}
} // namespace

void GenDataController::OnButtonGenClicked() {
    if (auto status = Generate(txtFolderInput, txtFolderOutput); !status) {
        Log::Error("Region texture generation failed: " + status.error());
    }
}

Result<std::unique_ptr<Texture2D>> GenDataController::BuildRegionTexture(const std::string& paintDataFile) {
    std::string current = paintDataFile;
    try {
        auto paint = ParseWrapped<PaintDataList>(File::ReadAllText(paintDataFile));
        auto texture =
            std::make_unique<Texture2D>(DEFAULT_IMAGE_SIZE, DEFAULT_IMAGE_SIZE, TextureFormat::ARGB32);
        texture->Fill(Color32(0, 0, 0, 0));
        for (const PaintData& data : paint.dataList) {
            for (const PaintRegion& region : data.PaintRegions) {
                current = region.PaintPointFile;
                auto points = ParseWrapped<PaintPointDataList>(File::ReadAllText(region.PaintPointFile));
                Color32 color(static_cast<uint8_t>(region.r), static_cast<uint8_t>(region.g),
                              static_cast<uint8_t>(region.b), 255);
                for (const PaintPoint& point : points.dataList) {
                    int x = point.X;
                    int y = DEFAULT_IMAGE_SIZE - 1 - point.Y;
                    if (x >= 0 && y >= 0 && x < DEFAULT_IMAGE_SIZE && y < DEFAULT_IMAGE_SIZE) {
                        texture->Row(y)[x] = color;
                    }
                }
            }
        }
        texture->MarkRowsChanged(0, DEFAULT_IMAGE_SIZE - 1);
        return texture;
    } catch (const IOException& e) {
        return Error{e.what()};
    } catch (const JsonFormatError& e) {
        return Error{current + ": " + e.what()};
    } catch (const nlohmann::json::exception& e) {
        return Error{current + ": " + e.what()};
    }
}

Status GenDataController::Generate(const std::string& inputFolder, const std::string& outputFolder) {
    auto texture = BuildRegionTexture(File::Combine(inputFolder, "PAINTDATA.txt"));
    if (!texture) {
        return Error{texture.error()};
    }
    std::vector<uint8_t> png = texture.value()->EncodeToPNG();
    if (png.empty()) {
        return Error{"region texture: PNG encoding failed"};
    }
    try {
        File::WriteAllBytes(File::Combine(outputFolder, "MAP.png"), png);
    } catch (const IOException& e) {
        return Error{e.what()};
    }
    return OkStatus();
}
