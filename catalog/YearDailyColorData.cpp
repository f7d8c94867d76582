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

void to_json(OrderedJson& j, const YearDailyColorData& v) {
    j = OrderedJson{{"year", v.year},
                    {"totalInYear", v.totalInYear},
                    {"progress", v.progress},
                    {"months", JsonRecord::WriteValues(v.months)}};
}

void from_json(const OrderedJson& j, YearDailyColorData& v) {
    JsonRecord::RequireObject(j, "calendar year");
    JsonRecord::Read(j, "year", v.year);
    JsonRecord::Read(j, "totalInYear", v.totalInYear);
    JsonRecord::Read(j, "progress", v.progress);
    JsonRecord::ReadValues(j, "months", v.months);
}
