// The user's achievements, as kept in "achievement_local.json". The list may not exist yet: the
// start-up record has none until the saved file or the built-in table fills it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "catalog/AchievementItem.h"

class AchievementDataList {
public:
    std::optional<std::vector<std::shared_ptr<AchievementItem>>> achievements;

    // First achievement with that ItemID, or nullptr.
    std::shared_ptr<AchievementItem> SearchAchievement(int itemID) const;
};

void to_json(OrderedJson& j, const AchievementDataList& v);
void from_json(const OrderedJson& j, AchievementDataList& v);
