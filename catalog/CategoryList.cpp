#include "catalog/CategoryList.h"

void to_json(OrderedJson& j, const CategoryList& v) {
    j = OrderedJson{{"dataList", JsonRecord::WriteList(v.dataList)}};
}

void from_json(const OrderedJson& j, CategoryList& v) {
    JsonRecord::RequireObject(j, "category list");
    JsonRecord::Read(j, "dataList", v.dataList);
}
