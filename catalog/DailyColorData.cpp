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

void to_json(OrderedJson& j, const DailyColorData& v) {
    j = OrderedJson{
        {"totalFinished", v.totalFinished},           {"finishedItems", v.finishedItems},
        {"finishedDailyItems", v.finishedDailyItems}, {"years", JsonRecord::WriteValues(v.years)},
        {"startActiveDay", v.startActiveDay},         {"endActiveDay", v.endActiveDay},
        {"finishedToday", v.finishedToday},           {"categorys", v.categorys},
    };
}

void from_json(const OrderedJson& j, DailyColorData& v) {
    JsonRecord::RequireObject(j, "calendar");
    JsonRecord::Read(j, "totalFinished", v.totalFinished);
    JsonRecord::Read(j, "finishedItems", v.finishedItems);
    JsonRecord::Read(j, "finishedDailyItems", v.finishedDailyItems);
    JsonRecord::ReadValues(j, "years", v.years);
    JsonRecord::Read(j, "startActiveDay", v.startActiveDay);
    JsonRecord::Read(j, "endActiveDay", v.endActiveDay);
    JsonRecord::Read(j, "finishedToday", v.finishedToday);
    JsonRecord::Read(j, "categorys", v.categorys);
}
