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
constexpr JsonFieldTable FIELDS{
    "achievement list",
    JsonRecord::INTS,
    JsonField{"achievements", &AchievementDataList::achievements},
};
} // namespace

void to_json(OrderedJson& j, const AchievementDataList& v) {
    FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, AchievementDataList& v) {
    FIELDS.Read(j, v);
}
