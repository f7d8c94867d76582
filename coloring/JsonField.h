// Field helpers for the region records: a record maps each field to the JSON key of the same name;
// a key that is missing or null keeps the field's default; a record that is not an object is an error.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace JsonField {

template <typename T> void Read(const nlohmann::ordered_json& j, const char* key, T& field) {
    if (!j.is_object()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("record field \"") + key + "\" read from a " + j.type_name(), &j);
    }
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) {
        it->get_to(field);
    }
}

} // namespace JsonField
