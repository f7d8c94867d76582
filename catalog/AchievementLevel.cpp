#include "catalog/AchievementLevel.h"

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
