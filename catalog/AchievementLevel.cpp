#include "catalog/AchievementLevel.h"

#include <algorithm>

void to_json(OrderedJson& j, const AchievementLevel& v) {
    j = OrderedJson{
        {"MaxValue", v.MaxValue}, {"Finished", v.Finished}, {"RewardUrl", v.RewardUrl},
        {"Claim", v.Claim},       {"Title", v.Title},       {"LevelID", v.LevelID},
    };
}

void from_json(const OrderedJson& j, AchievementLevel& v) {
    JsonRecord::RequireObject(j, "achievement level");
    JsonRecord::Read(j, "MaxValue", v.MaxValue);
    JsonRecord::Read(j, "Finished", v.Finished);
    JsonRecord::Read(j, "RewardUrl", v.RewardUrl);
    JsonRecord::Read(j, "Claim", v.Claim);
    JsonRecord::Read(j, "Title", v.Title);
    JsonRecord::Read(j, "LevelID", v.LevelID);
}

int AchievementLevel::FindCurrent(const std::vector<AchievementLevel>& levels) {
    auto first = [&](auto predicate) {
        auto it = std::find_if(levels.begin(), levels.end(), predicate);
        return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
    };
    int index = first([](const AchievementLevel& l) { return l.Finished && !l.Claim; });
    if (index < 0) {
        index = first([](const AchievementLevel& l) { return !l.Finished; });
    }
    if (index < 0 && !levels.empty()) {
        index = 0;
    }
    return index;
}
