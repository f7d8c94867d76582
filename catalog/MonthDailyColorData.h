// The completed daily days of one month.
#pragma once

#include <vector>

#include "catalog/JsonRecord.h"

class MonthDailyColorData {
public:
    int totalInMonth = 0;  // days in the month
    std::vector<int> days; // completed days 1..31, each once, in the order completed
    int month = 0;         // 1..12

    // Position of day in days, -1 when absent.
    int SearchDay(int day) const;
};

void to_json(OrderedJson& j, const MonthDailyColorData& v);
void from_json(const OrderedJson& j, MonthDailyColorData& v);
