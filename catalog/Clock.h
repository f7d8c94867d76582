// The local clock of the catalog: now, today, and the day keys and cache times it writes.
// Tests pin "now" with SetNow so dates and cache ages are reproducible.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/MonthNames.h"
#include "engine/core/Result.h"

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Pattern of the cache times; always written with "/" and ":" whatever the device's locale.
    static constexpr const char* TIME_FORMAT = "yyyy/MM/dd HH:mm:ss";
    // The clock's time points count nanoseconds in 64 bits (years 1678 to 2262); dates read from
    // input or stored files must lie well inside, or the arithmetic on them overflows.
    static constexpr int MIN_YEAR = 1700;
    static constexpr int MAX_YEAR = 2200;

    static TimePoint Now();
    static void SetNow(TimePoint now);
    static void UseSystemClock();

    // Local date and time.
    static std::chrono::year_month_day Today();
    static TimePoint LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static std::chrono::year_month_day LocalDate(TimePoint time);

    // Day keys: the number yyyyMMdd (20200315 for 15 March 2020).
    static int DayKey(std::chrono::year_month_day date);
    static int TodayKey() { return DayKey(Today()); }
    // Exactly eight digits forming a real date between MIN_YEAR and MAX_YEAR.
    static Result<std::chrono::year_month_day> ParseDayKey(std::string_view text);
    static Result<std::chrono::year_month_day> ParseDayKey(int key);

    // Cache times, "yyyy/MM/dd HH:mm:ss" in local time, parsed exactly (no spaces, no short fields),
    // years between MIN_YEAR and MAX_YEAR.
    static std::string FormatDateTime(TimePoint time);
    static Result<TimePoint> ParseDateTime(std::string_view text);

    // Full name ("MMMM") of month 1..12 in the user's language; "" for other numbers. The names are
    // read from the environment's locale on first use (main thread).
    static std::string MonthName(int month);
    // Pins the names (tests); UseEnvironmentMonthNames reads the environment again on next use.
    static void SetMonthNames(MonthNames names);
    static void UseEnvironmentMonthNames();

private:
    static std::optional<TimePoint> pinnedNow;
    static std::optional<MonthNames> monthNames;
};
