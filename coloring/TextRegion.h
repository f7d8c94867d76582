// One numbered area of a numbered-region picture: its bounding box and its key color in the region texture.
#pragma once

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Color32.h"

struct TextRegion {
    int index = 0; // region id, unique within the picture
    int x = 0;     // bounding box top-left, y counted from the top
    int y = 0;
    int width = 0; // bounding box size, pixels
    int height = 0;
    bool valid = false; // stored only
    int r = 0;          // key color, 0..255
    int g = 0;
    int b = 0;

    // Center of the box in integer halves, y still counted from the top.
    std::pair<float, float> GetCenter() const;
    // The key color, opaque.
    Color32 GetColor() const;
};

void to_json(nlohmann::ordered_json& j, const TextRegion& region);
void from_json(const nlohmann::ordered_json& j, TextRegion& region);
