#include "catalog/DataCache.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "cache entry",
    JsonRecord::INTS,
    JsonField{"fileName", &DataCache::fileName},
    JsonField{"dateTime", &DataCache::dateTime},
};
} // namespace

void to_json(OrderedJson& j, const DataCache& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, DataCache& v) {
    FIELDS.Read(j, v);
}
