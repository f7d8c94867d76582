#include "catalog/DataCache.h"

namespace {
constexpr JsonFieldTable DATA_CACHE_FIELDS{
    "cache entry",
    JsonRecord::INTS,
    JsonField{"fileName", &DataCache::fileName},
    JsonField{"dateTime", &DataCache::dateTime},
};
} // namespace

void to_json(OrderedJson& j, const DataCache& v) {
    DATA_CACHE_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, DataCache& v) {
    DATA_CACHE_FIELDS.Read(j, v);
}
