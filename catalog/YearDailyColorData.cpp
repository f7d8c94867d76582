#include "catalog/YearDailyColorData.h"

#include "catalog/DailyColorData.h"

MonthDailyColorData& YearDailyColorData::SearchMonth(int month) {
    for (auto& m : months) {
        if (m.month == month) {
            return m;
        }
    }
    MonthDailyColorData created;
    created.month = month;
    created.totalInMonth = DailyColorData::GetDaysInMonth(year, month);
    months.push_back(std::move(created));
    return months.back();
}

namespace {
constexpr JsonFieldTable YEAR_DAILY_COLOR_DATA_FIELDS{
    "calendar year",
    JsonRecord::INTS,
    JsonField{"year", &YearDailyColorData::year},
    JsonField{"totalInYear", &YearDailyColorData::totalInYear},
    JsonField{"progress", &YearDailyColorData::progress},
    JsonField{"months", &YearDailyColorData::months},
};
} // namespace

void to_json(OrderedJson& j, const YearDailyColorData& v) {
    YEAR_DAILY_COLOR_DATA_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, YearDailyColorData& v) {
    YEAR_DAILY_COLOR_DATA_FIELDS.Read(j, v);
}
