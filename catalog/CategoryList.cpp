#include "catalog/CategoryList.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "category list",
    JsonRecord::INTS,
    JsonField{"dataList", &CategoryList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const CategoryList& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, CategoryList& v) {
    FIELDS.Read(j, v);
}
