// Field helpers for the region records: a record maps each field to the JSON key of the same name;
// a key that is missing or null keeps the field's default.
#pragma once

#include <nlohmann/json.hpp>

namespace JsonField {

template <typename T> void Read(const nlohmann::ordered_json& j, const char* key, T& field) {
    if (!j.is_object()) {
        return;
    }
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) {
        it->get_to(field);
    }
}

} // namespace JsonField
