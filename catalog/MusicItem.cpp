#include "catalog/MusicItem.h"

void to_json(OrderedJson& j, const MusicItem& v) {
    j = OrderedJson{{"id", v.id}, {"title", v.title}, {"subTitle", v.subTitle}, {"url", v.url}};
}

void from_json(const OrderedJson& j, MusicItem& v) {
    JsonRecord::RequireObject(j, "song");
    JsonRecord::Read(j, "id", v.id);
    JsonRecord::Read(j, "title", v.title);
    JsonRecord::Read(j, "subTitle", v.subTitle);
    JsonRecord::Read(j, "url", v.url);
}
