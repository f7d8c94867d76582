#include "catalog/JsonRecord.h"

namespace {
std::string Describe(const char* key, const char* expected) {
    return std::string("\"") + key + "\" is not " + expected;
}

// Counts bracket nesting outside strings, so a hostile document fails before any recursion.
bool NestsTooDeep(std::string_view text, int maxDepth) {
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
} // namespace

std::string_view JsonRecord::StripBom(std::string_view text) {
    if (text.substr(0, UTF8_BOM.size()) == UTF8_BOM) {
        text.remove_prefix(UTF8_BOM.size());
    }
    return text;
}

Result<OrderedJson> JsonRecord::ParseText(std::string_view text) {
    text = StripBom(text);
    if (NestsTooDeep(text, MAX_DEPTH)) {
        return Error{"document nests deeper than " + std::to_string(MAX_DEPTH) + " levels"};
    }
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
}

std::string JsonRecord::Dump(const OrderedJson& j) {
    // Text that came in as invalid UTF-8 is replaced rather than failing the whole save.
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void JsonRecord::RequireObject(const OrderedJson& j, std::string_view what) {
    if (!j.is_object()) {
        throw JsonFormatError(std::string(what) + " is not an object");
    }
}

bool JsonRecord::IsAbsentOrNull(const OrderedJson& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null();
}

const OrderedJson* JsonRecord::FindArray(const OrderedJson& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return nullptr;
    }
    if (!it->is_array()) {
        throw JsonFormatError(Describe(key, "an array"));
    }
    return &*it;
}

int JsonRecord::IntValue(const OrderedJson& value, const char* key) {
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT_MAX)) {
            throw JsonFormatError(Describe(key, "a 32-bit integer"));
        }
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) {
            throw JsonFormatError(Describe(key, "a 32-bit integer"));
        }
        return static_cast<int>(v);
    }
    throw JsonFormatError(Describe(key, "an integer"));
}

void JsonRecord::Read(const OrderedJson& obj, const char* key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return;
    }
    out = IntValue(*it, key);
}

void JsonRecord::Read(const OrderedJson& obj, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return;
    }
    if (!it->is_boolean()) {
        throw JsonFormatError(Describe(key, "a boolean"));
    }
    out = it->get<bool>();
}

void JsonRecord::Read(const OrderedJson& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        return;
    }
    if (it->is_null()) {
        out.clear();
        return;
    }
    if (!it->is_string()) {
        throw JsonFormatError(Describe(key, "a string"));
    }
    out = it->get<std::string>();
}

void JsonRecord::Read(const OrderedJson& obj, const char* key, std::vector<int>& out) {
    const OrderedJson* array = FindArray(obj, key);
    if (!array) {
        return;
    }
    std::vector<int> values;
    values.reserve(array->size());
    for (const auto& element : *array) {
        values.push_back(IntValue(element, key));
    }
    out = std::move(values);
}

void JsonRecord::Read(const OrderedJson& obj, const char* key, std::optional<std::vector<int>>& out) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        return;
    }
    if (it->is_null()) {
        out.reset();
        return;
    }
    std::vector<int> values;
    Read(obj, key, values);
    out = std::move(values);
}

OrderedJson JsonRecord::WriteInts(const std::optional<std::vector<int>>& values) {
    if (!values) {
        return nullptr;
    }
    return OrderedJson(*values);
}
