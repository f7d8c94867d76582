#include "catalog/PageItemDataList.h"

namespace {
constexpr JsonFieldTable PAGE_ITEM_DATA_LIST_FIELDS{
    "page list",
    JsonRecord::INTS,
    JsonField{"pages", &PageItemDataList::pages},
};
} // namespace

void to_json(OrderedJson& j, const PageItemDataList& v) {
    PAGE_ITEM_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, PageItemDataList& v) {
    PAGE_ITEM_DATA_LIST_FIELDS.Read(j, v);
}
