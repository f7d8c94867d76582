#include "catalog/AdDisplayConfig.h"

void to_json(OrderedJson& j, const AdDisplayConfig& v) {
    j = OrderedJson{{"fullBeforePlay", v.fullBeforePlay}, {"fullAfterPlay", v.fullAfterPlay}};
}

void from_json(const OrderedJson& j, AdDisplayConfig& v) {
    JsonRecord::RequireObject(j, "ad display settings");
    JsonRecord::Read(j, "fullBeforePlay", v.fullBeforePlay);
    JsonRecord::Read(j, "fullAfterPlay", v.fullAfterPlay);
}
