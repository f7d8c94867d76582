// Field helpers for the region records: a record maps each field to the JSON key of the same name;
// a key that is missing or null keeps the field's default; a record that is not an object is an error.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace JsonField {

// The field's value, or null when the key is missing or null (the field keeps its default).
inline const nlohmann::ordered_json* Present(const nlohmann::ordered_json& j, const char* key) {
    if (!j.is_object()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("record field \"") + key + "\" read from a " + j.type_name(), &j);
    }
    auto it = j.find(key);
    return it != j.end() && !it->is_null() ? &*it : nullptr;
}

// An int field takes any number whose value fits an int (a fraction is cut off, as it always was);
// a number beyond the range is an error rather than a wrapped or undefined value.
inline int IntValue(const nlohmann::ordered_json& value, const char* key) {
    using json = nlohmann::ordered_json;
    bool fits = false;
    if (value.is_number_unsigned()) {
        fits = value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
    } else if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        fits = v >= INT_MIN && v <= INT_MAX;
    } else if (value.is_number_float()) {
        double v = value.get<double>();
        fits = v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0;
    } else {
        throw json::type_error::create(302, std::string("record field \"") + key + "\" is not a number",
                                       &value);
    }
    if (!fits) {
        throw json::out_of_range::create(406, std::string("record field \"") + key + "\" is out of range",
                                         &value);
    }
    return value.get<int>();
}

template <typename T> void Read(const nlohmann::ordered_json& j, const char* key, T& field) {
    if (const auto* value = Present(j, key)) {
        value->get_to(field);
    }
}

inline void Read(const nlohmann::ordered_json& j, const char* key, int& field) {
    if (const auto* value = Present(j, key)) {
        field = IntValue(*value, key);
    }
}

inline void Read(const nlohmann::ordered_json& j, const char* key, std::vector<int>& field) {
    const auto* value = Present(j, key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("record field \"") + key + "\" is not an array", value);
    }
    std::vector<int> values;
    values.reserve(value->size());
    for (const auto& element : *value) {
        values.push_back(IntValue(element, key));
    }
    field = std::move(values);
}

} // namespace JsonField
