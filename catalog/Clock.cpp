#include "catalog/Clock.h"

#include <cstdio>
#include <ctime>
#include <utility>

std::optional<Clock::TimePoint> Clock::pinnedNow;
std::optional<MonthNames> Clock::monthNames;

namespace {
using namespace std::chrono;

std::tm LocalTm(Clock::TimePoint time) {
    std::time_t t = system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    return true;
}

bool IsRealDate(int y, int m, int d) {
    if (y < Clock::MIN_YEAR || y > Clock::MAX_YEAR) {
        return false;
    }
    return year_month_day{year{y}, month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))}.ok();
}
} // namespace

Clock::TimePoint Clock::Now() {
    return pinnedNow ? *pinnedNow : system_clock::now();
}

void Clock::SetNow(TimePoint now) {
    pinnedNow = now;
}

void Clock::UseSystemClock() {
    pinnedNow.reset();
}

year_month_day Clock::LocalDate(TimePoint time) {
    std::tm tm = LocalTm(time);
    return year{tm.tm_year + 1900} / month(static_cast<unsigned>(tm.tm_mon + 1)) /
           day(static_cast<unsigned>(tm.tm_mday));
}

year_month_day Clock::Today() {
    return LocalDate(Now());
}

Clock::TimePoint Clock::LocalTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1; // let the time zone decide, so a summer date is not an hour off
    return system_clock::from_time_t(std::mktime(&tm));
}

int Clock::DayKey(year_month_day date) {
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

Result<year_month_day> Clock::ParseDayKey(std::string_view text) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 8 || !ReadDigits(text, 0, 4, y) || !ReadDigits(text, 4, 2, m) ||
        !ReadDigits(text, 6, 2, d) || !IsRealDate(y, m, d)) {
        return Error{"not a day key yyyyMMdd between the years " + std::to_string(MIN_YEAR) + " and " +
                     std::to_string(MAX_YEAR) + ": '" + std::string(text) + "'"};
    }
    return year{y} / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d));
}

Result<year_month_day> Clock::ParseDayKey(int key) {
    if (key < 0) {
        return Error{"not a day key yyyyMMdd: " + std::to_string(key)};
    }
    return ParseDayKey(std::to_string(key));
}

std::string Clock::FormatDateTime(TimePoint time) {
    std::tm tm = LocalTm(time);
    char buffer[96]; // room for any int fields, so the compiler can prove no truncation
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

Result<Clock::TimePoint> Clock::ParseDateTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    bool shaped = text.size() == 19 && text[4] == '/' && text[7] == '/' && text[10] == ' ' &&
                  text[13] == ':' && text[16] == ':';
    if (!shaped || !ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s) ||
        !IsRealDate(y, mo, d) || h > 23 || mi > 59 || s > 59) {
        return Error{"not a time yyyy/MM/dd HH:mm:ss between the years " + std::to_string(MIN_YEAR) + " and " +
                     std::to_string(MAX_YEAR) + ": '" + std::string(text) + "'"};
    }
    return LocalTime(y, mo, d, h, mi, s);
}

std::string Clock::MonthName(int month) {
    if (!monthNames) {
        monthNames = MonthNames::FromEnvironment();
    }
    return monthNames->Name(month);
}

void Clock::SetMonthNames(MonthNames names) {
    monthNames = std::move(names);
}

void Clock::UseEnvironmentMonthNames() {
    monthNames.reset();
}
