#include "catalog/AchievementProgress.h"

#include <exception>
#include <map>
#include <string>

#include "catalog/CategoryFinishedList.h"
#include "catalog/GlobalData.h"
#include "catalog/LocalJsonFile.h"
#include "engine/core/Log.h"

namespace {
using ItemList = std::vector<std::shared_ptr<AchievementItem>>;

AchievementLevel* FirstUnfinishedLevel(AchievementItem& item, int levelID) {
    for (auto& level : item.AchievementLevels) {
        if (!level.Finished && level.LevelID == levelID) {
            return &level;
        }
    }
    return nullptr;
}

void AddToKind(const ItemList& items, int kind, int amount) {
    for (const auto& a : items) {
        if (a->Kind == kind) {
            a->AddProgress(amount);
        }
    }
}

// A month or year goal reaches the level of its month or year by the days completed in it, and
// shows that count only while the level is the one its panel item shows (taken before this day).
void AdvanceDayGoal(const ItemList& items, int kind, int levelID, int days,
                    const std::map<const AchievementItem*, int>& currentLevel) {
    for (const auto& a : items) {
        if (a->Kind != kind) {
            continue;
        }
        AchievementLevel* level = FirstUnfinishedLevel(*a, levelID);
        if (!level) {
            continue;
        }
        if (days >= level->MaxValue) {
            level->Finished = true;
        }
        auto current = currentLevel.find(a.get());
        if (current != currentLevel.end() &&
            current->second == static_cast<int>(level - a->AchievementLevels.data())) {
            a->Progress = days;
        }
    }
}
} // namespace

AchievementProgress::AchievementProgress(std::shared_ptr<AchievementDataList>& list, DailyCalendar& calendar)
    : list(list), calendar(calendar) {}

ItemList AchievementProgress::Items() const {
    ItemList items;
    if (list && list->achievements) {
        for (const auto& item : *list->achievements) {
            if (item) {
                items.push_back(item);
            }
        }
    }
    return items;
}

void AchievementProgress::RecordDailyFinish(const GameData& gameData, const ItemList& items) {
    if (!calendar.AddFinishedDaily(gameData.itemID)) {
        return;
    }
    std::map<const AchievementItem*, int> currentLevel;
    for (const auto& a : items) {
        if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_MONTH_DAILY ||
            a->Kind == AchievementItem::ACHIE_KIND_FINISHED_YEAR_DAILY) {
            currentLevel[a.get()] = AchievementLevel::FindCurrent(a->AchievementLevels);
        }
    }
    if (auto day = calendar.AddDailyDay(gameData)) {
        AdvanceDayGoal(items, AchievementItem::ACHIE_KIND_FINISHED_MONTH_DAILY,
                       gameData.year * 100 + gameData.month, day->daysInMonth, currentLevel);
        AdvanceDayGoal(items, AchievementItem::ACHIE_KIND_FINISHED_YEAR_DAILY, gameData.year, day->daysInYear,
                       currentLevel);
    }
    for (const auto& a : items) {
        if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_DAILY) {
            a->Progress = calendar.FinishedDailyCount();
            a->CheckLevels();
        }
    }
}

void AchievementProgress::RecordFinish(const GameData& gameData, const AchievementEvent& event,
                                       const ItemList& items) {
    if (event.daily) {
        RecordDailyFinish(gameData, items);
    }
    const bool alreadyFinished = !calendar.AddFinished(gameData.itemID);
    for (const auto& a : items) {
        if (a->Kind ==
            (event.replay ? AchievementItem::ACHIE_KIND_REPLAY : AchievementItem::ACHIE_KIND_INTENSE)) {
            a->AddProgress(1);
        }
        if (a->Kind == AchievementItem::ACHIE_KIND_FINISHED_PICTURE && !alreadyFinished) {
            a->Progress = calendar.FinishedCount();
            a->CheckLevels();
        }
        if (a->Kind != AchievementItem::ACHIE_KIND_FINISHED_CATEGORY_ART || event.daily || alreadyFinished ||
            !gameData.categoryids) {
            continue;
        }
        for (int categoryID : *gameData.categoryids) {
            if (categoryID != a->Tag) {
                continue;
            }
            try {
                int n = CategoryFinishedList::Add(categoryID, gameData.itemID);
                if (n != a->Progress) {
                    a->Progress = n;
                    a->CheckLevels();
                }
            } catch (const std::exception& e) {
                // The category list only feeds this counter; a damaged one must not stop the rest.
                Log::Error("cannot update the finished list of category " + std::to_string(categoryID) +
                           ": " + e.what());
            }
        }
    }
}

void AchievementProgress::Record(const GameData& gameData, const AchievementEvent& event) {
    calendar.Get();
    const ItemList items = Items();
    if (event.finished) {
        RecordFinish(gameData, event, items);
    }
    AddToKind(items, AchievementItem::ACHIE_KIND_COLOR_AREA, event.totalRegion);
    if (event.totalUseHint > 0) {
        AddToKind(items, AchievementItem::ACHIE_KIND_USE_HINT, event.totalUseHint);
    }
    if (event.totalCollectHint > 0) {
        AddToKind(items, AchievementItem::ACHIE_KIND_COLLECT_HINT, event.totalCollectHint);
    }
    if (event.finished && gameData.categoryids) {
        for (int categoryID : *gameData.categoryids) {
            if (calendar.AddCategory(categoryID)) {
                AddToKind(items, AchievementItem::ACHIE_KIND_TRY_ALL, 1);
            }
        }
    }

    std::exception_ptr failure;
    try {
        calendar.Save();
    } catch (...) {
        failure = std::current_exception();
    }
    Save();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void AchievementProgress::CountKind(int kind) {
    AddToKind(Items(), kind, 1);
    Save();
}

std::shared_ptr<AchievementDataList> AchievementProgress::Load() {
    return LocalJsonFile::Load<AchievementDataList>(GlobalData::ACHIEVEMENT_LOCAL);
}

void AchievementProgress::Save() const {
    if (list && list->achievements) {
        LocalJsonFile::Save(GlobalData::ACHIEVEMENT_LOCAL, *list, LocalJsonFile::Bom::Without);
    }
}
