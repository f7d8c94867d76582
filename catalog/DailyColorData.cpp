#include "catalog/DailyColorData.h"

YearDailyColorData& DailyColorData::SearchYear(int year) {
    for (auto& y : years) {
        if (y.year == year) {
            return y;
        }
    }
    YearDailyColorData created;
    created.year = year;
    created.totalInYear = GetTotalDay(year);
    years.push_back(std::move(created));
    return years.back();
}

int DailyColorData::GetTotalDay(int year) {
    int total = 0;
    for (int month = 1; month <= 12; ++month) {
        total += GetDaysInMonth(year, month);
    }
    return total;
}

int DailyColorData::GetDaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

bool DailyColorData::IsRealDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= GetDaysInMonth(year, month);
}

namespace {
constexpr JsonFieldTable DAILY_COLOR_DATA_FIELDS{
    "calendar",
    JsonRecord::INTS,
    JsonField{"totalFinished", &DailyColorData::totalFinished},
    JsonField{"finishedItems", &DailyColorData::finishedItems},
    JsonField{"finishedDailyItems", &DailyColorData::finishedDailyItems},
    JsonField{"years", &DailyColorData::years},
    JsonField{"startActiveDay", &DailyColorData::startActiveDay},
    JsonField{"endActiveDay", &DailyColorData::endActiveDay},
    JsonField{"finishedToday", &DailyColorData::finishedToday},
    JsonField{"categorys", &DailyColorData::categorys},
};
} // namespace

void to_json(OrderedJson& j, const DailyColorData& v) {
    DAILY_COLOR_DATA_FIELDS.Write(j, v);
}

void from_json(const OrderedJson& j, DailyColorData& v) {
    DAILY_COLOR_DATA_FIELDS.Read(j, v);
}
