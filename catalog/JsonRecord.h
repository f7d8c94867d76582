// Reading and writing records as JSON by field name: a missing key keeps the field's default,
// unknown keys are ignored, keys are written in declaration order. Documents from the server are
// untrusted, so every failure (not JSON, wrong types, absurd nesting) is an error result.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/JsonFormatError.h"
#include "engine/core/Result.h"

using OrderedJson = nlohmann::ordered_json;

class JsonRecord {
public:
    // Deeper documents are refused before parsing; no record of ours nests beyond a handful.
    static constexpr int MAX_DEPTH = 64;
    static constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

    static std::string_view StripBom(std::string_view text);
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

    // Field readers for from_json: an absent key or a null leaves the field as it is (a null string
    // reads as ""; a null array as no array); a value of the wrong type raises JsonFormatError.
    static void RequireObject(const OrderedJson& j, std::string_view what);
    static void Read(const OrderedJson& obj, const char* key, int& out);
    static void Read(const OrderedJson& obj, const char* key, bool& out);
    static void Read(const OrderedJson& obj, const char* key, std::string& out);
    static void Read(const OrderedJson& obj, const char* key, std::vector<int>& out);
    static void Read(const OrderedJson& obj, const char* key, std::optional<std::vector<int>>& out);

    // A list of records shared by reference; each element must be an object.
    template <typename T>
    static void Read(const OrderedJson& obj, const char* key, std::vector<std::shared_ptr<T>>& out) {
        const OrderedJson* array = FindArray(obj, key);
        if (!array) {
            return;
        }
        std::vector<std::shared_ptr<T>> items;
        items.reserve(array->size());
        for (const auto& element : *array) {
            auto item = std::make_shared<T>();
            from_json(element, *item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    template <typename T>
    static void Read(const OrderedJson& obj, const char* key,
                     std::optional<std::vector<std::shared_ptr<T>>>& out) {
        if (IsAbsentOrNull(obj, key)) {
            if (obj.contains(key)) {
                out.reset();
            }
            return;
        }
        std::vector<std::shared_ptr<T>> items;
        Read(obj, key, items);
        out = std::move(items);
    }
    // A list of records held by value.
    template <typename T>
    static void ReadValues(const OrderedJson& obj, const char* key, std::vector<T>& out) {
        const OrderedJson* array = FindArray(obj, key);
        if (!array) {
            return;
        }
        std::vector<T> items(array->size());
        for (size_t i = 0; i < array->size(); ++i) {
            from_json((*array)[i], items[i]);
        }
        out = std::move(items);
    }

    // Writers of lists; a null record in a list is left out so that the file always reads back.
    template <typename T> static OrderedJson WriteList(const std::vector<std::shared_ptr<T>>& items) {
        OrderedJson array = OrderedJson::array();
        for (const auto& item : items) {
            if (item) {
                OrderedJson j;
                to_json(j, *item);
                array.push_back(std::move(j));
            }
        }
        return array;
    }
    template <typename T> static OrderedJson WriteValues(const std::vector<T>& items) {
        OrderedJson array = OrderedJson::array();
        for (const auto& item : items) {
            OrderedJson j;
            to_json(j, item);
            array.push_back(std::move(j));
        }
        return array;
    }
    static OrderedJson WriteInts(const std::optional<std::vector<int>>& values);

private:
    static int IntValue(const OrderedJson& value, const char* key);
    static bool IsAbsentOrNull(const OrderedJson& obj, const char* key);
    static const OrderedJson* FindArray(const OrderedJson& obj, const char* key);
};
