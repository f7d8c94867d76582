// One level of an achievement: reached when the achievement's progress meets its threshold.
#pragma once

#include <string>
#include <vector>

#include "catalog/JsonRecord.h"

class AchievementLevel {
public:
    int MaxValue = 0;      // threshold: reached when Progress >= MaxValue
    bool Finished = false; // reached
    std::string RewardUrl; // the level's reward document
    bool Claim = false;    // reward claimed
    std::string Title;     // text under the achievement title
    int LevelID = 0;       // 1, 2, 3 ...; the month as yyyyMM for month goals, the year for year goals

    // The level an achievement is at, for its panel item and for the month and year goals that only
    // follow the level shown: the first reached but unclaimed level, else the first unreached one, else
    // the first. An index into levels; -1 when there are none.
    static int FindCurrent(const std::vector<AchievementLevel>& levels);
};

void to_json(OrderedJson& j, const AchievementLevel& v);
void from_json(const OrderedJson& j, AchievementLevel& v);
