// A record's fields named once, for reading and for writing: each entry pairs a JSON key with a
// member, the reader and the writer walk the same list, and keys are written in the list's order.
//
//   constexpr JsonFieldTable FIELDS{"song", JsonInts::Whole, JsonField{"id", &MusicItem::id},
//                                   JsonField{"title", &MusicItem::title}};
//   void from_json(const OrderedJson& j, MusicItem& v) { FIELDS.Read(j, v); }
//   void to_json(OrderedJson& j, const MusicItem& v) { FIELDS.Write(j, v); }
#pragma once

#include <tuple>

#include "engine/storage/JsonReader.h"

template <typename Record, typename Member> struct JsonField {
    const char* key;
    Member Record::*member;
    JsonAbsent absent = JsonAbsent::Null; // only optional members look at it
};
template <typename Record, typename Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;
template <typename Record, typename Member>
JsonField(const char*, Member Record::*, JsonAbsent) -> JsonField<Record, Member>;

template <typename Record, typename... Members> class JsonFieldTable {
public:
    // name says what the record is in the error for a value that is not an object.
    constexpr JsonFieldTable(const char* name_, JsonInts ints_, JsonField<Record, Members>... fields_)
        : name(name_), ints(ints_), fields(fields_...) {}

    // Unknown keys are ignored; a missing or null key keeps the member's value.
    void Read(const OrderedJson& j, Record& record) const {
        JsonReader::RequireObject(j, name);
        std::apply(
            [&](const auto&... field) {
                (JsonReader::ReadField(j, field.key, record.*field.member, ints), ...);
            },
            fields);
    }

    void Write(OrderedJson& j, const Record& record) const {
        j = OrderedJson::object();
        std::apply(
            [&](const auto&... field) {
                (j.emplace(field.key, JsonReader::WriteValue(record.*field.member, field.absent)), ...);
            },
            fields);
    }

private:
    const char* name;
    JsonInts ints;
    std::tuple<JsonField<Record, Members>...> fields;
};
template <typename Record, typename... Members>
JsonFieldTable(const char*, JsonInts, JsonField<Record, Members>...) -> JsonFieldTable<Record, Members...>;
