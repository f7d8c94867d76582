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

namespace {
constexpr JsonFieldTable ACHIEVEMENT_ITEM_FIELDS{
    "achievement",
    JsonRecord::INTS,
    JsonField{"ItemID", &AchievementItem::ItemID},
    JsonField{"Title", &AchievementItem::Title},
    JsonField{"BackgroundColor", &AchievementItem::BackgroundColor},
    JsonField{"UnfinishedThumbUrl", &AchievementItem::UnfinishedThumbUrl},
    JsonField{"FinishedThumbUrl", &AchievementItem::FinishedThumbUrl},
    JsonField{"Progress", &AchievementItem::Progress},
    JsonField{"Tag", &AchievementItem::Tag},
    JsonField{"Kind", &AchievementItem::Kind},
    JsonField{"AchievementLevels", &AchievementItem::AchievementLevels},
};
} // namespace

void to_json(OrderedJson& j, const AchievementItem& v) {
    ACHIEVEMENT_ITEM_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, AchievementItem& v) {
    ACHIEVEMENT_ITEM_FIELDS.Read(j, v);
}
