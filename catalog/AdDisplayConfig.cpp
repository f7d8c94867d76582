#include "catalog/AdDisplayConfig.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "ad display settings",
    JsonRecord::INTS,
    JsonField{"fullBeforePlay", &AdDisplayConfig::fullBeforePlay},
    JsonField{"fullAfterPlay", &AdDisplayConfig::fullAfterPlay},
};
} // namespace

void to_json(OrderedJson& j, const AdDisplayConfig& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, AdDisplayConfig& v) {
    FIELDS.Read(j, v);
}
