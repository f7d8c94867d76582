// The counting of the achievements behind GlobalData's achievementDataList slot: one coloring
// advances the calendar and the counters of its kinds, and every count is saved at once.
#pragma once

#include <memory>
#include <vector>

#include "catalog/AchievementDataList.h"
#include "catalog/AchievementEvent.h"
#include "catalog/DailyCalendar.h"
#include "catalog/GameData.h"

class AchievementProgress {
public:
    AchievementProgress(std::shared_ptr<AchievementDataList>& list, DailyCalendar& calendar);

    // Records one coloring of the picture in the calendar and the achievements, then saves both files
    // (both are attempted; the first failure is raised after).
    void Record(const GameData& gameData, const AchievementEvent& event);
    // One more of a kind that a single action counts (a saved image, a shared one), saved at once.
    void CountKind(int kind);

    // The saved achievements, or nullptr when the file is missing or unreadable.
    static std::shared_ptr<AchievementDataList> Load();
    // Writes the list; a record without a list writes nothing, so it cannot erase the saved progress.
    void Save() const;

private:
    // The achievements to count; none until the saved file or the built-in table has been loaded.
    std::vector<std::shared_ptr<AchievementItem>> Items() const;
    void RecordDailyFinish(const GameData& gameData,
                           const std::vector<std::shared_ptr<AchievementItem>>& items);
    void RecordFinish(const GameData& gameData, const AchievementEvent& event,
                      const std::vector<std::shared_ptr<AchievementItem>>& items);

    std::shared_ptr<AchievementDataList>& list;
    DailyCalendar& calendar;
};
