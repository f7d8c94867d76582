#include "coloring/Wall.h"

#include "coloring/JsonField.h"

void to_json(nlohmann::ordered_json& j, const Wall& wall) {
    j = nlohmann::ordered_json{{"row", wall.row}, {"columns", wall.columns}};
}

void from_json(const nlohmann::ordered_json& j, Wall& wall) {
    JsonField::Read(j, "row", wall.row);
    JsonField::Read(j, "columns", wall.columns);
}
