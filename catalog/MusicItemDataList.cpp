#include "catalog/MusicItemDataList.h"

namespace {
constexpr JsonFieldTable MUSIC_ITEM_DATA_LIST_FIELDS{
    "music list",
    JsonRecord::INTS,
    JsonField{"dataList", &MusicItemDataList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const MusicItemDataList& v) {
    MUSIC_ITEM_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, MusicItemDataList& v) {
    MUSIC_ITEM_DATA_LIST_FIELDS.Read(j, v);
}
