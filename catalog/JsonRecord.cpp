#include "catalog/JsonRecord.h"

void JsonRecord::Read(const OrderedJson& obj, const char* key, int& out) {
    ReadField(obj, key, out, INTS);
}

void JsonRecord::Read(const OrderedJson& obj, const char* key, bool& out) {
    ReadField(obj, key, out, INTS);
}

void JsonRecord::Read(const OrderedJson& obj, const char* key, std::string& out) {
    ReadField(obj, key, out, INTS);
}
