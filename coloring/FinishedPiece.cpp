#include "coloring/FinishedPiece.h"

#include "coloring/JsonField.h"

FinishedPiece FinishedPiece::CreatePiece(int index, int x, int y) {
    FinishedPiece piece;
    piece.index = index;
    piece.x = x;
    piece.y = y;
    return piece;
}

void to_json(nlohmann::ordered_json& j, const FinishedPiece& p) {
    j = nlohmann::ordered_json{{"index", p.index}, {"x", p.x}, {"y", p.y}};
}

void from_json(const nlohmann::ordered_json& j, FinishedPiece& p) {
    JsonField::Read(j, "index", p.index);
    JsonField::Read(j, "x", p.x);
    JsonField::Read(j, "y", p.y);
}
