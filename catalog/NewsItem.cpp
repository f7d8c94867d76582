#include "catalog/NewsItem.h"

namespace {
constexpr JsonFieldTable ITEM_FIELDS{
    "news item",
    JsonRecord::INTS,
    JsonField{"title", &NewsItem::title},
    JsonField{"subTitle", &NewsItem::subTitle},
    JsonField{"url", &NewsItem::url},
    JsonField{"thumbUrl", &NewsItem::thumbUrl},
    JsonField{"buttonTitle", &NewsItem::buttonTitle},
};
constexpr JsonFieldTable LIST_FIELDS{
    "news list",
    JsonRecord::INTS,
    JsonField{"dataList", &NewsItemDataList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const NewsItem& v) {
    ITEM_FIELDS.Write(j, v);
}
void from_json(const OrderedJson& j, NewsItem& v) {
    ITEM_FIELDS.Read(j, v);
}
void to_json(OrderedJson& j, const NewsItemDataList& v) {
    LIST_FIELDS.Write(j, v);
}
void from_json(const OrderedJson& j, NewsItemDataList& v) {
    LIST_FIELDS.Read(j, v);
}
