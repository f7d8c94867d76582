#include "catalog/AchievementItem.h"

#include <climits>

AchievementLevel* AchievementItem::SearchLevel(int levelID) {
    for (auto& level : AchievementLevels) {
        if (level.LevelID == levelID) {
            return &level;
        }
    }
    return nullptr;
}

void AchievementItem::CheckLevels() {
    for (auto& level : AchievementLevels) {
        if (!level.Finished && Progress >= level.MaxValue) {
            level.Finished = true;
        }
    }
}

void AchievementItem::AddProgress(int amount) {
    if (amount > 0) {
        Progress = Progress > INT_MAX - amount ? INT_MAX : Progress + amount;
    }
    CheckLevels();
}

void to_json(OrderedJson& j, const AchievementItem& v) {
    j = OrderedJson{
        {"ItemID", v.ItemID},
        {"Title", v.Title},
        {"BackgroundColor", v.BackgroundColor},
        {"UnfinishedThumbUrl", v.UnfinishedThumbUrl},
        {"FinishedThumbUrl", v.FinishedThumbUrl},
        {"Progress", v.Progress},
        {"Tag", v.Tag},
        {"Kind", v.Kind},
        {"AchievementLevels", JsonRecord::WriteValues(v.AchievementLevels)},
    };
}

void from_json(const OrderedJson& j, AchievementItem& v) {
    JsonRecord::RequireObject(j, "achievement");
    JsonRecord::Read(j, "ItemID", v.ItemID);
    JsonRecord::Read(j, "Title", v.Title);
    JsonRecord::Read(j, "BackgroundColor", v.BackgroundColor);
    JsonRecord::Read(j, "UnfinishedThumbUrl", v.UnfinishedThumbUrl);
    JsonRecord::Read(j, "FinishedThumbUrl", v.FinishedThumbUrl);
    JsonRecord::Read(j, "Progress", v.Progress);
    JsonRecord::Read(j, "Tag", v.Tag);
    JsonRecord::Read(j, "Kind", v.Kind);
    JsonRecord::ReadValues(j, "AchievementLevels", v.AchievementLevels);
}
