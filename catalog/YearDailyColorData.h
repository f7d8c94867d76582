// The completed daily days of one year, by month.
#pragma once

#include <vector>

#include "catalog/MonthDailyColorData.h"

class YearDailyColorData {
public:
    int year = 0;
    int totalInYear = 0;                     // days in the year, 365 or 366
    int progress = 0;                        // daily days completed in the year
    std::vector<MonthDailyColorData> months; // months with a completed day, in the order created

    // The month's record, created and appended when missing. The reference lasts until the next
    // month is created.
    MonthDailyColorData& SearchMonth(int month);
};

void to_json(OrderedJson& j, const YearDailyColorData& v);
void from_json(const OrderedJson& j, YearDailyColorData& v);
