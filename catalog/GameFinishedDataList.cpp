#include "catalog/GameFinishedDataList.h"

namespace {
constexpr JsonFieldTable FIELDS{
    "finished set",
    JsonRecord::INTS,
    JsonField{"dataList", &GameFinishedDataList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const GameFinishedDataList& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, GameFinishedDataList& v) {
    FIELDS.Read(j, v);
}
