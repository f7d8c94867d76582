#include "catalog/DataCacheDataList.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "cache list",
    JsonRecord::INTS,
    JsonField{"dataCaches", &DataCacheDataList::dataCaches},
};
} // namespace

void to_json(OrderedJson& j, const DataCacheDataList& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, DataCacheDataList& v) {
    FIELDS.Read(j, v);
}
