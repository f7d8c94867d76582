#include "catalog/AdConfigs.h"

namespace {
constexpr JsonFieldTable AD_CONFIGS_FIELDS{
    "ad placement list",
    JsonRecord::INTS,
    JsonField{"listAdConfig", &AdConfigs::listAdConfig},
};
} // namespace

void to_json(OrderedJson& j, const AdConfigs& v) {
    AD_CONFIGS_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, AdConfigs& v) {
    AD_CONFIGS_FIELDS.Read(j, v);
}
