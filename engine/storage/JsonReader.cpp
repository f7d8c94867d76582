#include "engine/storage/JsonReader.h"

#include <climits>
#include <cstdint>

std::string JsonReader::Describe(const char* key, const char* expected) {
    return std::string("\"") + key + "\" is not " + expected;
}

std::string_view JsonReader::StripBom(std::string_view text) {
    if (text.substr(0, UTF8_BOM.size()) == UTF8_BOM) {
        text.remove_prefix(UTF8_BOM.size());
    }
    return text;
}

bool JsonReader::NestsTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Result<OrderedJson> JsonReader::ParseText(std::string_view text) {
    text = StripBom(text);
    if (NestsTooDeep(text, MAX_DEPTH)) {
        return Error{"the document nests too deep (more than " + std::to_string(MAX_DEPTH) + " levels)"};
    }
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
}

std::string JsonReader::Dump(const OrderedJson& j) {
    // Text that came in as invalid UTF-8 is replaced rather than failing the whole save.
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void JsonReader::RequireObject(const OrderedJson& j, std::string_view what) {
    if (!j.is_object()) {
        throw JsonFormatError(std::string(what) + " is not an object");
    }
}

void JsonReader::ReadValue(const OrderedJson& value, int& out, JsonInts ints, const char* key) {
    bool fits = false;
    if (value.is_number_unsigned()) {
        fits = value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
    } else if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        fits = v >= INT_MIN && v <= INT_MAX;
    } else if (value.is_number_float() && ints == JsonInts::CutFraction) {
        double v = value.get<double>();
        fits = v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0;
    } else {
        throw JsonFormatError(Describe(key, ints == JsonInts::Whole ? "an integer" : "a number"));
    }
    if (!fits) {
        throw JsonFormatError(Describe(key, "within the int range"));
    }
    out = value.get<int>();
}

void JsonReader::ReadValue(const OrderedJson& value, bool& out, JsonInts, const char* key) {
    if (!value.is_boolean()) {
        throw JsonFormatError(Describe(key, "a boolean"));
    }
    out = value.get<bool>();
}

void JsonReader::ReadValue(const OrderedJson& value, std::string& out, JsonInts, const char* key) {
    if (!value.is_string()) {
        throw JsonFormatError(Describe(key, "a string"));
    }
    out = value.get<std::string>();
}
