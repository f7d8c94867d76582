#include "coloring/Walls.h"

#include "coloring/JsonField.h"

void to_json(nlohmann::ordered_json& j, const Walls& walls) {
    j = nlohmann::ordered_json{{"walls", walls.walls}};
}

void from_json(const nlohmann::ordered_json& j, Walls& walls) {
    JsonField::Read(j, "walls", walls.walls);
}

Result<Walls> Walls::FromJson(const std::string& text) {
    try {
        return nlohmann::ordered_json::parse(text).get<Walls>();
    } catch (const nlohmann::json::exception& e) {
        return Error{std::string("wall map: ") + e.what()};
    }
}

std::string Walls::ToJson() const {
    return nlohmann::ordered_json(*this).dump();
}
