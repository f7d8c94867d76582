// The catalog's rules for reading records as JSON, on top of the engine's reader: int fields take
// whole numbers only, since every document and file of the catalog writes them so. Records list
// their fields in a JsonFieldTable with JsonRecord::INTS.
#pragma once

#include "engine/storage/JsonFieldTable.h"
#include "engine/storage/JsonReader.h"

class JsonRecord : public JsonReader {
public:
    static constexpr JsonInts INTS = JsonInts::Whole;

    // Single fields by the catalog's rules, for a record read by hand rather than by a table.
    static void Read(const OrderedJson& obj, const char* key, int& out);
    static void Read(const OrderedJson& obj, const char* key, bool& out);
    static void Read(const OrderedJson& obj, const char* key, std::string& out);
};
