// The user's coloring calendar: finished pictures and daily pictures, completed daily days by
// year and month, and the categories finished in. Kept in "daily_color_local.json".
#pragma once

#include <chrono>
#include <vector>

#include "catalog/Clock.h"
#include "catalog/YearDailyColorData.h"

class DailyColorData {
public:
    int totalFinished = 0;                  // distinct finished pictures
    std::vector<int> finishedItems;         // ids, each once, in the order first finished
    std::vector<int> finishedDailyItems;    // ids of finished daily pictures, each once
    std::vector<YearDailyColorData> years;  // in the order created
    int startActiveDay = Clock::TodayKey(); // yyyyMMdd of the day the record was created
    int endActiveDay = startActiveDay;      // yyyyMMdd; only set at creation
    int finishedToday = 0;                  // finishes ever; never reset
    std::vector<int> categorys;             // categories with a finished picture, each once

    // The year's record, created and appended when missing. The reference lasts until the next
    // year is created.
    YearDailyColorData& SearchYear(int year);
    static int GetTotalDay(int year);
    // 0 for a month outside 1..12.
    static int GetDaysInMonth(int year, int month);
    // A date of the years 1 to 9999, so day keys and month levels (yyyyMM) stay in range.
    static bool IsRealDate(int year, int month, int day);

    Result<std::chrono::year_month_day> GetStartDay() const { return Clock::ParseDayKey(startActiveDay); }
    Result<std::chrono::year_month_day> GetEndDay() const { return Clock::ParseDayKey(endActiveDay); }
};

void to_json(OrderedJson& j, const DailyColorData& v);
void from_json(const OrderedJson& j, DailyColorData& v);
