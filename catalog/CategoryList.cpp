#include "catalog/CategoryList.h"

namespace {
constexpr JsonFieldTable CATEGORY_LIST_FIELDS{
    "category list",
    JsonRecord::INTS,
    JsonField{"dataList", &CategoryList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const CategoryList& v) {
    CATEGORY_LIST_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, CategoryList& v) {
    CATEGORY_LIST_FIELDS.Read(j, v);
}
