#include "catalog/AdConfig.h"

namespace {
constexpr JsonFieldTable AD_CONFIG_FIELDS{
    "ad placement",
    JsonRecord::INTS,
    JsonField{"adProvider", &AdConfig::adProvider},
    JsonField{"adKind", &AdConfig::adKind},
    JsonField{"adID", &AdConfig::adID},
    JsonField{"extraTag", &AdConfig::extraTag},
};
} // namespace

void to_json(OrderedJson& j, const AdConfig& v) {
    AD_CONFIG_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, AdConfig& v) {
    AD_CONFIG_FIELDS.Read(j, v);
}
