#include "coloring/FinishedPiece.h"

#include "engine/storage/JsonFieldTable.h"

FinishedPiece FinishedPiece::CreatePiece(int index, int x, int y) {
    FinishedPiece piece;
    piece.index = index;
    piece.x = x;
    piece.y = y;
    return piece;
}

namespace {
constexpr JsonFieldTable FINISHED_PIECE_FIELDS{
    "colored region",
    JsonInts::CutFraction,
    JsonField{"index", &FinishedPiece::index},
    JsonField{"x", &FinishedPiece::x},
    JsonField{"y", &FinishedPiece::y},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const FinishedPiece& v) {
    FINISHED_PIECE_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, FinishedPiece& v) {
    FINISHED_PIECE_FIELDS.Read(j, v);
}
