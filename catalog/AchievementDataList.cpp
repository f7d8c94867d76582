#include "catalog/AchievementDataList.h"

std::shared_ptr<AchievementItem> AchievementDataList::SearchAchievement(int itemID) const {
    if (achievements) {
        for (const auto& item : *achievements) {
            if (item && item->ItemID == itemID) {
                return item;
            }
        }
    }
    return nullptr;
}

namespace {
constexpr JsonFieldTable ACHIEVEMENT_DATA_LIST_FIELDS{
    "achievement list",
    JsonRecord::INTS,
    JsonField{"achievements", &AchievementDataList::achievements},
};
} // namespace

void to_json(OrderedJson& j, const AchievementDataList& v) {
    ACHIEVEMENT_DATA_LIST_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, AchievementDataList& v) {
    ACHIEVEMENT_DATA_LIST_FIELDS.Read(j, v);
}
