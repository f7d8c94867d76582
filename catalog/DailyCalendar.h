// The user's coloring calendar behind GlobalData's dailyColorData slot: created once, read from
// and saved to "daily_color_local.json", and grown by each recorded finish.
#pragma once

#include <memory>
#include <optional>

#include "catalog/DailyColorData.h"
#include "catalog/GameData.h"

class DailyCalendar {
public:
    explicit DailyCalendar(std::shared_ptr<DailyColorData>& record);

    // Reads the saved record, or creates one dated today and saves it at once. An unreadable file
    // counts as missing (it is kept aside); a failed first save is logged, the record stays in memory.
    void Init();
    // Writes the record when there is one (raises IOException).
    void Save() const;
    // The record, read or created first when no Init has run.
    DailyColorData& Get();

    // A finished daily picture: false when it was already counted.
    bool AddFinishedDaily(int itemID);
    // The counts a new completed day leaves, for the month and year goals.
    struct NewDay {
        int daysInMonth = 0; // completed days of the picture's month
        int daysInYear = 0;  // completed days of the picture's year
    };
    // Marks the daily picture's own date as completed; none when that day was already completed or
    // the picture has no real date.
    std::optional<NewDay> AddDailyDay(const GameData& gameData);
    // A finished picture: counts one more finish, and returns true when it is the picture's first.
    bool AddFinished(int itemID);
    // A category with a finished picture: true when it is new.
    bool AddCategory(int categoryID);

    int FinishedCount() const;
    int FinishedDailyCount() const;

private:
    std::shared_ptr<DailyColorData>& record;
};
