// Reading and writing records as JSON: documents from outside (servers, user files, tool input) are
// parsed with a nesting limit checked before anything is built, and every field is read by one set
// of rules, so a wrong shape is an error rather than a crash or a quietly wrong value. Records list
// their fields once in a JsonFieldTable, which walks these readers and writers.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/storage/JsonFormatError.h"

using OrderedJson = nlohmann::ordered_json;

// How a JSON number becomes an int field. Either way a value beyond the int range is an error,
// never a wrapped or undefined int.
enum class JsonInts {
    Whole,       // only integers: 7.0 and 7.5 are errors (the catalog's documents and files)
    CutFraction, // any number, the fraction cut off: 7.9 reads as 7 (region files always read so)
};

// How an optional list with no value is written: as null, or as an empty list for readers that
// expect a list there. Reading takes both.
enum class JsonAbsent { Null, EmptyArray };

class JsonReader {
public:
    // Deeper documents are refused before parsing: no record of ours nests beyond a handful, and a
    // document of nothing but brackets would otherwise cost memory in proportion to its length.
    static constexpr int MAX_DEPTH = 64;
    static constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

    static std::string_view StripBom(std::string_view text);
    // Counts bracket nesting outside strings; stops at the first level beyond maxDepth.
    static bool NestsTooDeep(std::string_view text, int maxDepth = MAX_DEPTH);
    // Any JSON value; a leading byte-order mark is accepted.
    static Result<OrderedJson> ParseText(std::string_view text);

    // Parses a whole document into a record T with `void from_json(const OrderedJson&, T&)`.
    template <typename T> static Result<T> Parse(std::string_view text) {
        auto doc = ParseText(text);
        if (!doc.ok()) {
            return Error{doc.error()};
        }
        try {
            T value{};
            from_json(doc.value(), value);
            return value;
        } catch (const std::exception& e) {
            return Error{e.what()};
        }
    }

    // Writes a record T with `void to_json(OrderedJson&, const T&)`, compact, UTF-8, no mark.
    template <typename T> static std::string Write(const T& value) {
        OrderedJson j;
        to_json(j, value);
        return Dump(j);
    }
    static std::string Dump(const OrderedJson& j);

    // Raises JsonFormatError "<what> is not an object".
    static void RequireObject(const OrderedJson& j, std::string_view what);

    // Reads obj[key] into out. An absent key or a null leaves out as it is (so it keeps the record's
    // default: a null string stays "", a null list stays no list); a value of the wrong type raises.
    template <typename T>
    static void ReadField(const OrderedJson& obj, const char* key, T& out, JsonInts ints) {
        auto it = obj.find(key);
        if (it != obj.end() && !it->is_null()) {
            ReadValue(*it, out, ints, key);
        }
    }

    // One present value; key names the field in errors.
    static void ReadValue(const OrderedJson& value, int& out, JsonInts ints, const char* key);
    static void ReadValue(const OrderedJson& value, bool& out, JsonInts ints, const char* key);
    static void ReadValue(const OrderedJson& value, std::string& out, JsonInts ints, const char* key);
    template <typename T>
    static void ReadValue(const OrderedJson& value, std::vector<T>& out, JsonInts ints, const char* key) {
        if (!value.is_array()) {
            throw JsonFormatError(Describe(key, "an array"));
        }
        std::vector<T> items;
        items.reserve(value.size());
        for (const auto& element : value) {
            T item{};
            ReadValue(element, item, ints, key);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    template <typename T>
    static void ReadValue(const OrderedJson& value, std::optional<T>& out, JsonInts ints, const char* key) {
        T item{};
        ReadValue(value, item, ints, key);
        out = std::move(item);
    }
    // A record shared by reference (an element of a list); a null element is an error.
    template <typename T>
    static void ReadValue(const OrderedJson& value, std::shared_ptr<T>& out, JsonInts ints, const char* key) {
        auto item = std::make_shared<T>();
        ReadValue(value, *item, ints, key);
        out = std::move(item);
    }
    // A nested record reads by its own from_json (and so by its own table's rules); any other type
    // (double) by the JSON library's conversion.
    template <typename T> static void ReadValue(const OrderedJson& value, T& out, JsonInts, const char*) {
        value.get_to(out);
    }

    template <typename T> static OrderedJson WriteValue(const T& value, JsonAbsent = JsonAbsent::Null) {
        return OrderedJson(value);
    }
    // A null record in a list is left out, so that the file always reads back.
    template <typename T>
    static OrderedJson WriteValue(const std::vector<T>& items, JsonAbsent = JsonAbsent::Null) {
        OrderedJson array = OrderedJson::array();
        for (const auto& item : items) {
            if constexpr (IsSharedPtr<T>::value) {
                if (item) {
                    array.push_back(WriteValue(*item));
                }
            } else {
                array.push_back(WriteValue(item));
            }
        }
        return array;
    }
    template <typename T> static OrderedJson WriteValue(const std::optional<T>& value, JsonAbsent absent) {
        if (value) {
            return WriteValue(*value);
        }
        return absent == JsonAbsent::EmptyArray ? OrderedJson::array() : OrderedJson(nullptr);
    }

private:
    template <typename T> struct IsSharedPtr : std::false_type {};
    template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

    static std::string Describe(const char* key, const char* expected);
};
