// The region list of a numbered-region picture ("getmicrosoft_{0}", gzip JSON {"colors":[...]}).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "coloring/ColorData.h"
#include "engine/core/Result.h"

struct ColorDataList {
    std::vector<ColorData> colors;

    static Result<ColorDataList> FromJson(const std::string& text);
    std::string ToJson() const;
    // Reads the gzip file; a missing file, a broken stream or bad JSON give an error.
    static Result<ColorDataList> LoadCompressFile(const std::string& filePath);
};

void to_json(nlohmann::ordered_json& j, const ColorDataList& list);
void from_json(const nlohmann::ordered_json& j, ColorDataList& list);
