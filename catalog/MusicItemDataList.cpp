#include "catalog/MusicItemDataList.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "music list",
    JsonRecord::INTS,
    JsonField{"dataList", &MusicItemDataList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const MusicItemDataList& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, MusicItemDataList& v) {
    FIELDS.Read(j, v);
}
