#include "catalog/MonthDailyColorData.h"

#include <algorithm>

int MonthDailyColorData::SearchDay(int day) const {
    auto it = std::find(days.begin(), days.end(), day);
    return it == days.end() ? -1 : static_cast<int>(it - days.begin());
}

namespace {
constexpr JsonFieldTable MONTH_DAILY_COLOR_DATA_FIELDS{
    "calendar month",
    JsonRecord::INTS,
    JsonField{"totalInMonth", &MonthDailyColorData::totalInMonth},
    JsonField{"days", &MonthDailyColorData::days},
    JsonField{"month", &MonthDailyColorData::month},
};
} // namespace

void to_json(OrderedJson& j, const MonthDailyColorData& v) {
    MONTH_DAILY_COLOR_DATA_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, MonthDailyColorData& v) {
    MONTH_DAILY_COLOR_DATA_FIELDS.Read(j, v);
}
