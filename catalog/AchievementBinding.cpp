#include "catalog/AchievementBinding.h"

#include <algorithm>

std::string AchievementBinding::FormatN0(long long value) {
    bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

AchievementBinding AchievementBinding::Compute(const AchievementItem& item) {
    AchievementBinding b;
    b.title = item.Title;
    Color color;
    if (Color::TryParseHtml(item.BackgroundColor, color)) {
        b.backgroundColor = color;
    }
    const auto& levels = item.AchievementLevels;
    b.levelIndex = AchievementLevel::FindCurrent(levels);
    const AchievementLevel fallback;
    const AchievementLevel& level = b.levelIndex >= 0 ? levels[static_cast<size_t>(b.levelIndex)] : fallback;

    b.levelFinished = level.Finished;
    b.sliderMaxValue = level.MaxValue;
    b.sliderValue = std::clamp(item.Progress, b.sliderMinValue, std::max(b.sliderMinValue, b.sliderMaxValue));
    b.progressText = FormatN0(b.sliderValue) + " / " + FormatN0(b.sliderMaxValue);
    if (level.Finished && level.Claim) {
        b.progressText = "Finished";
        b.sliderVisible = true;
        b.claimVisible = false;
    } else {
        b.sliderVisible = !level.Finished;
        b.claimVisible = level.Finished && !level.Claim;
    }
    b.subTitle = level.Title;
    std::string id = std::to_string(item.ItemID);
    b.imageFile = level.Finished ? "Achie_Finished_" + id + ".png" : "Achie_Unfinished_" + id + ".png";
    b.thumbUrl = level.Finished ? item.FinishedThumbUrl : item.UnfinishedThumbUrl;
    return b;
}
