#include "catalog/GameFinishedDataList.h"

namespace {
constexpr JsonFieldTable GAME_FINISHED_DATA_LIST_FIELDS{
    "finished set",
    JsonRecord::INTS,
    JsonField{"dataList", &GameFinishedDataList::dataList},
};
} // namespace

void to_json(OrderedJson& j, const GameFinishedDataList& v) {
    GAME_FINISHED_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, GameFinishedDataList& v) {
    GAME_FINISHED_DATA_LIST_FIELDS.Read(j, v);
}
