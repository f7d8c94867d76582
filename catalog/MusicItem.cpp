#include "catalog/MusicItem.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "song",
    JsonRecord::INTS,
    JsonField{"id", &MusicItem::id},
    JsonField{"title", &MusicItem::title},
    JsonField{"subTitle", &MusicItem::subTitle},
    JsonField{"url", &MusicItem::url},
};
} // namespace

void to_json(OrderedJson& j, const MusicItem& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, MusicItem& v) {
    FIELDS.Read(j, v);
}
