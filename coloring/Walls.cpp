#include "coloring/Walls.h"

#include "engine/storage/JsonFieldTable.h"

namespace {
constexpr JsonFieldTable WALLS_FIELDS{
    "wall map",
    JsonInts::CutFraction,
    JsonField{"walls", &Walls::walls},
};
} // namespace

void to_json(nlohmann::ordered_json& j, const Walls& v) {
    WALLS_FIELDS.Write(j, v);
}

void from_json(const nlohmann::ordered_json& j, Walls& v) {
    WALLS_FIELDS.Read(j, v);
}

Result<Walls> Walls::FromJson(std::string_view text) {
    auto parsed = JsonReader::Parse<Walls>(text);
    if (!parsed) {
        return Error{"wall map: " + parsed.error()};
    }
    return parsed;
}

std::string Walls::ToJson() const {
    return nlohmann::ordered_json(*this).dump();
}
