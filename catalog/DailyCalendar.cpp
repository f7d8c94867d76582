#include "catalog/DailyCalendar.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "catalog/GlobalData.h"
#include "catalog/LocalJsonFile.h"
#include "catalog/LocalSaveNotice.h"
#include "engine/core/Log.h"

namespace {
bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

int ClampedCount(size_t n) {
    return static_cast<int>(std::min<size_t>(n, INT32_MAX));
}

// Counters read back from a file may already sit at the top of the range; they stop there.
void Increment(int& counter) {
    if (counter < INT32_MAX) {
        ++counter;
    }
}
} // namespace

DailyCalendar::DailyCalendar(std::shared_ptr<DailyColorData>& record) : record(record) {}

void DailyCalendar::Init() {
    record = LocalJsonFile::Load<DailyColorData>(GlobalData::DAILY_COLOR_LOCAL);
    if (record) {
        return;
    }
    record = std::make_shared<DailyColorData>();
    record->startActiveDay = Clock::TodayKey();
    record->endActiveDay = record->startActiveDay;
    try {
        Save();
    } catch (const std::exception& e) {
        // Start-up goes on; the record is in memory and the next finish saves it again.
        LocalSaveNotice::Report(GlobalData::DAILY_COLOR_LOCAL, e);
    }
}

void DailyCalendar::Save() const {
    if (record) {
        LocalJsonFile::Save(GlobalData::DAILY_COLOR_LOCAL, *record, LocalJsonFile::Bom::Without);
    }
}

DailyColorData& DailyCalendar::Get() {
    if (!record) {
        Init();
    }
    return *record;
}

bool DailyCalendar::AddFinishedDaily(int itemID) {
    auto& ids = Get().finishedDailyItems;
    if (Contains(ids, itemID)) {
        return false;
    }
    ids.push_back(itemID);
    return true;
}

std::optional<DailyCalendar::NewDay> DailyCalendar::AddDailyDay(const GameData& gameData) {
    // A daily picture counts under its own date; one without a real date has no calendar day.
    if (!DailyColorData::IsRealDate(gameData.year, gameData.month, gameData.day)) {
        return std::nullopt;
    }
    YearDailyColorData& year = Get().SearchYear(gameData.year);
    MonthDailyColorData& month = year.SearchMonth(gameData.month);
    if (month.SearchDay(gameData.day) != -1) {
        return std::nullopt;
    }
    Increment(year.progress);
    month.days.push_back(gameData.day);
    return NewDay{ClampedCount(month.days.size()), year.progress};
}

bool DailyCalendar::AddFinished(int itemID) {
    DailyColorData& calendar = Get();
    bool first = !Contains(calendar.finishedItems, itemID);
    if (first) {
        Increment(calendar.totalFinished);
        calendar.finishedItems.push_back(itemID);
    }
    Increment(calendar.finishedToday);
    return first;
}

bool DailyCalendar::AddCategory(int categoryID) {
    auto& ids = Get().categorys;
    if (Contains(ids, categoryID)) {
        return false;
    }
    ids.push_back(categoryID);
    return true;
}

int DailyCalendar::FinishedCount() const {
    return record ? ClampedCount(record->finishedItems.size()) : 0;
}

int DailyCalendar::FinishedDailyCount() const {
    return record ? ClampedCount(record->finishedDailyItems.size()) : 0;
}
