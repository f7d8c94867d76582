// A picture's wall map as stored in "getgoogle_{0}" (gzip JSON): one Wall per row, highest row first.
// For loading it straight into a wall set use WallSet::LoadWallMap, which does not build this record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "coloring/Wall.h"
#include "engine/core/Result.h"

struct Walls {
    std::vector<Wall> walls; // descending row; the wall set's builder relies on this order

    // Parses {"walls":[...]}; bad JSON or wrongly typed fields give an error.
    static Result<Walls> FromJson(std::string_view text);
    std::string ToJson() const;
};

void to_json(nlohmann::ordered_json& j, const Walls& walls);
void from_json(const nlohmann::ordered_json& j, Walls& walls);
