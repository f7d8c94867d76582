// One colored region of a numbered-region picture: the region id and a pixel inside it.
#pragma once

#include <nlohmann/json.hpp>

struct FinishedPiece {
    int index = 0; // TextRegion::index it belongs to
    int x = 0;     // a pixel inside the region; the redraw seeds its fill there
    int y = 0;

    static FinishedPiece CreatePiece(int index, int x, int y);
};

void to_json(nlohmann::ordered_json& j, const FinishedPiece& piece);
void from_json(const nlohmann::ordered_json& j, FinishedPiece& piece);
