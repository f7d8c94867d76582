#include "catalog/DataCacheDataList.h"

namespace {
constexpr JsonFieldTable DATA_CACHE_DATA_LIST_FIELDS{
    "cache list",
    JsonRecord::INTS,
    JsonField{"dataCaches", &DataCacheDataList::dataCaches},
};
} // namespace

void to_json(OrderedJson& j, const DataCacheDataList& v) {
    DATA_CACHE_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, DataCacheDataList& v) {
    DATA_CACHE_DATA_LIST_FIELDS.Read(j, v);
}
