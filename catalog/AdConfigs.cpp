#include "catalog/AdConfigs.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "ad placement list",
    JsonRecord::INTS,
    JsonField{"listAdConfig", &AdConfigs::listAdConfig},
};
} // namespace

void to_json(OrderedJson& j, const AdConfigs& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, AdConfigs& v) {
    FIELDS.Read(j, v);
}
