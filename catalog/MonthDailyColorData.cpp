#include "catalog/MonthDailyColorData.h"

#include <algorithm>

int MonthDailyColorData::SearchDay(int day) const {
    auto it = std::find(days.begin(), days.end(), day);
    return it == days.end() ? -1 : static_cast<int>(it - days.begin());
}

void to_json(OrderedJson& j, const MonthDailyColorData& v) {
    j = OrderedJson{{"totalInMonth", v.totalInMonth}, {"days", v.days}, {"month", v.month}};
}

void from_json(const OrderedJson& j, MonthDailyColorData& v) {
    JsonRecord::RequireObject(j, "calendar month");
    JsonRecord::Read(j, "totalInMonth", v.totalInMonth);
    JsonRecord::Read(j, "days", v.days);
    JsonRecord::Read(j, "month", v.month);
}
