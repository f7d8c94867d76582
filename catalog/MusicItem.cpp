#include "catalog/MusicItem.h"

namespace {
constexpr JsonFieldTable MUSIC_ITEM_FIELDS{
    "song",
    JsonRecord::INTS,
    JsonField{"id", &MusicItem::id},
    JsonField{"title", &MusicItem::title},
    JsonField{"subTitle", &MusicItem::subTitle},
    JsonField{"url", &MusicItem::url},
};
} // namespace

void to_json(OrderedJson& j, const MusicItem& v) {
    MUSIC_ITEM_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, MusicItem& v) {
    MUSIC_ITEM_FIELDS.Read(j, v);
}
