// What one achievement's panel item shows: the current level, the progress slider and its text,
// the claim button, colors, texts and the image file. The UI component only applies it.
#pragma once

#include <optional>
#include <string>

#include "catalog/AchievementItem.h"
#include "engine/core/Color.h"

struct AchievementBinding {
    int levelIndex = -1;        // index of the current level in AchievementLevels; -1 without levels
    bool levelFinished = false; // the current level is reached
    int sliderMinValue = 0;
    int sliderMaxValue = 0; // the level's MaxValue
    int sliderValue = 0;    // Progress, held within the slider's range as a slider does
    bool sliderVisible = true;
    bool claimVisible = false;            // reached and not yet claimed
    std::string progressText;             // "1,250 / 30,000", or "Finished" once claimed
    std::optional<Color> backgroundColor; // when BackgroundColor parses as an HTML color
    std::string title;                    // the achievement's title
    std::string subTitle;                 // the level's title
    std::string imageFile;                // "Achie_Finished_{0}.png" or "Achie_Unfinished_{0}.png"
    std::string thumbUrl;                 // where to fetch the image when the file is missing

    static AchievementBinding Compute(const AchievementItem& item);
    // A whole number with "," group separators: 1250 -> "1,250".
    static std::string FormatN0(long long value);
};
