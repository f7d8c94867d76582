#include "catalog/PageItemDataList.h"

void to_json(OrderedJson& j, const PageItemDataList& v) {
    j = OrderedJson{{"pages", JsonRecord::WriteList(v.pages)}};
}

void from_json(const OrderedJson& j, PageItemDataList& v) {
    JsonRecord::RequireObject(j, "page list");
    JsonRecord::Read(j, "pages", v.pages);
}
