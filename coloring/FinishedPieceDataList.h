// The colored-region record of a numbered-region picture ("getapple_{0}"): plain JSON
// {"dataList":[...]}, or, in older files, a comma list of region indexes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "coloring/ColorData.h"
#include "coloring/FinishedPiece.h"
#include "engine/core/Result.h"

struct FinishedPieceDataList {
    std::vector<FinishedPiece> dataList;

    static Result<FinishedPieceDataList> FromJson(const std::string& text);
    std::string ToJson() const;

    // Reads a colored-region record file. An empty file gives no list. Text that is not a JSON object
    // is read as comma-separated region indexes; each index found among the regions of
    // listColorData (first match, color order) becomes a piece at the region's box center, with y
    // turned into a texture row (bottom = 0) so that the redraw seeds inside the region; unknown
    // indexes are skipped. A token that is not a number, or an unreadable file, is an error.
    static Result<std::optional<FinishedPieceDataList>>
    LoadFinishedPieceDataList(const std::vector<ColorData>& listColorData, const std::string& filePath);
    // The same rules on text already read.
    static Result<std::optional<FinishedPieceDataList>>
    ParseFinishedPieceText(const std::vector<ColorData>& listColorData, const std::string& text);
};

void to_json(nlohmann::ordered_json& j, const FinishedPieceDataList& list);
void from_json(const nlohmann::ordered_json& j, FinishedPieceDataList& list);
