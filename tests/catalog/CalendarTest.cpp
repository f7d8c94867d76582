#include <gtest/gtest.h>

#include "CatalogFixture.h"

using Calendar = CatalogFixture;

TEST(CalendarDays, TotalsFollowLeapYears) {
    struct Case {
        int year, total, february;
    } cases[] = {{2020, 366, 29}, {2021, 365, 28}, {1900, 365, 28}, {2000, 366, 29}};
    for (const auto& c : cases) {
        EXPECT_EQ(DailyColorData::GetTotalDay(c.year), c.total) << c.year;
        EXPECT_EQ(DailyColorData::GetDaysInMonth(c.year, 2), c.february) << c.year;
    }
    EXPECT_EQ(DailyColorData::GetDaysInMonth(2020, 13), 0);
    DailyColorData data;
    YearDailyColorData& year = data.SearchYear(2020);
    EXPECT_EQ(year.totalInYear, 366);
    EXPECT_EQ(year.SearchMonth(2).totalInMonth, 29);
    EXPECT_EQ(&data.SearchYear(2020).SearchMonth(2), &year.SearchMonth(2));
    EXPECT_EQ(data.years.size(), 1u);
    EXPECT_EQ(year.months.size(), 1u);
    EXPECT_EQ(year.months[0].SearchDay(3), -1);
}

TEST_F(Calendar, CreatedWithTodayAndSavedAtOnce) {
    Clock::SetNow(Clock::LocalTime(2020, 2, 1, 23, 59, 59));
    GlobalData::InitDailyColorData();
    ASSERT_TRUE(GlobalData::dailyColorData);
    EXPECT_EQ(GlobalData::dailyColorData->startActiveDay, 20200201);
    EXPECT_EQ(GlobalData::dailyColorData->endActiveDay, 20200201);
    auto start = GlobalData::dailyColorData->GetStartDay();
    ASSERT_TRUE(start.ok());
    EXPECT_EQ(start.value(), std::chrono::year{2020} / 2 / 1);
    EXPECT_EQ(Read(GlobalData::DAILY_COLOR_LOCAL),
              R"({"totalFinished":0,"finishedItems":[],"finishedDailyItems":[],"years":[],)"
              R"("startActiveDay":20200201,"endActiveDay":20200201,"finishedToday":0,"categorys":[]})");

    // A later start reads the record back instead of creating one.
    GlobalData::ClearStores();
    Clock::SetNow(Clock::LocalTime(2021, 6, 1));
    GlobalData::InitDailyColorData();
    EXPECT_EQ(GlobalData::dailyColorData->startActiveDay, 20200201);
}

TEST_F(Calendar, DailyPictureCountsOnceUnderItsOwnDate) {
    GlobalData::InitGlobalData();
    GlobalData::achievementDataList->achievements.emplace();
    auto daily = Picture(17);
    daily->year = 2020;
    daily->month = 2;
    daily->day = 3;
    daily->categoryids = std::vector<int>{4};
    Clock::SetNow(Clock::LocalTime(2021, 7, 9));
    GlobalData::ProcessItem(*daily, true, true, false, 10, 0, 0, 0);
    GlobalData::ProcessItem(*daily, true, true, true, 10, 0, 0, 0);

    const DailyColorData& data = *GlobalData::dailyColorData;
    EXPECT_EQ(data.finishedDailyItems, std::vector<int>{17});
    EXPECT_EQ(data.finishedItems, std::vector<int>{17});
    EXPECT_EQ(data.totalFinished, 1);
    EXPECT_EQ(data.finishedToday, 2);
    EXPECT_EQ(data.categorys, std::vector<int>{4});
    ASSERT_EQ(data.years.size(), 1u);
    EXPECT_EQ(data.years[0].year, 2020);
    EXPECT_EQ(data.years[0].progress, 1);
    ASSERT_EQ(data.years[0].months.size(), 1u);
    EXPECT_EQ(data.years[0].months[0].month, 2);
    EXPECT_EQ(data.years[0].months[0].totalInMonth, 29);
    EXPECT_EQ(data.years[0].months[0].days, std::vector<int>{3});

    auto saved = JsonRecord::Parse<DailyColorData>(Read(GlobalData::DAILY_COLOR_LOCAL));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(JsonRecord::Write(saved.value()), JsonRecord::Write(data));
}

TEST_F(Calendar, DailyPictureWithoutARealDateGetsNoCalendarDay) {
    Write(GlobalData::DAILY_COLOR_LOCAL, R"({"finishedToday":2147483647,"totalFinished":2147483647})");
    GlobalData::InitGlobalData();
    struct Case {
        int year, month, day;
    } cases[] = {{-1, -1, -1}, {2021, 2, 29}, {2020, 13, 1}, {2147483647, 1, 1}, {0, 1, 1}};
    int id = 30;
    for (const auto& c : cases) {
        auto g = Picture(id++);
        g->year = c.year;
        g->month = c.month;
        g->day = c.day;
        GlobalData::ProcessItem(*g, true, true, false, 0, 0, 0, 0);
    }
    EXPECT_EQ(GlobalData::dailyColorData->finishedDailyItems.size(), 5u);
    EXPECT_TRUE(GlobalData::dailyColorData->years.empty());
    EXPECT_EQ(GlobalData::dailyColorData->finishedToday, 2147483647);
}
