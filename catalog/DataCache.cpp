#include "catalog/DataCache.h"

void to_json(OrderedJson& j, const DataCache& v) {
    j = OrderedJson{{"fileName", v.fileName}, {"dateTime", v.dateTime}};
}

void from_json(const OrderedJson& j, DataCache& v) {
    JsonRecord::RequireObject(j, "cache entry");
    JsonRecord::Read(j, "fileName", v.fileName);
    JsonRecord::Read(j, "dateTime", v.dateTime);
}
