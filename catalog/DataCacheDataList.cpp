#include "catalog/DataCacheDataList.h"

void to_json(OrderedJson& j, const DataCacheDataList& v) {
    j = OrderedJson{{"dataCaches", JsonRecord::WriteValues(v.dataCaches)}};
}

void from_json(const OrderedJson& j, DataCacheDataList& v) {
    JsonRecord::RequireObject(j, "cache list");
    JsonRecord::ReadValues(j, "dataCaches", v.dataCaches);
}
