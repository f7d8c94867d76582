#include "catalog/PageItemDataList.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "page list",
    JsonRecord::INTS,
    JsonField{"pages", &PageItemDataList::pages},
};
} // namespace

void to_json(OrderedJson& j, const PageItemDataList& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, PageItemDataList& v) {
    FIELDS.Read(j, v);
}
