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

void to_json(OrderedJson& j, const AchievementDataList& v) {
    j = OrderedJson{
        {"achievements", v.achievements ? JsonRecord::WriteList(*v.achievements) : OrderedJson(nullptr)}};
}

void from_json(const OrderedJson& j, AchievementDataList& v) {
    JsonRecord::RequireObject(j, "achievement list");
    JsonRecord::Read(j, "achievements", v.achievements);
}
