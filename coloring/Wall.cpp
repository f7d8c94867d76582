#include "coloring/Wall.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable WALL_FIELDS{
    "wall",
    JsonInts::CutFraction,
    JsonField{"row", &Wall::row},
    JsonField{"columns", &Wall::columns},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const Wall& v) {
    WALL_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, Wall& v) {
    WALL_FIELDS.Read(j, v);
}
