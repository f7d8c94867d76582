#include "catalog/AdDisplayConfig.h"

namespace {
constexpr JsonFieldTable AD_DISPLAY_CONFIG_FIELDS{
    "ad display settings",
    JsonRecord::INTS,
    JsonField{"fullBeforePlay", &AdDisplayConfig::fullBeforePlay},
    JsonField{"fullAfterPlay", &AdDisplayConfig::fullAfterPlay},
};
} // namespace

void to_json(OrderedJson& j, const AdDisplayConfig& v) {
    AD_DISPLAY_CONFIG_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, AdDisplayConfig& v) {
    AD_DISPLAY_CONFIG_FIELDS.Read(j, v);
}
