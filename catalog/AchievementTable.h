// The built-in table of achievements and its loading into GlobalData::achievementDataList. Images
// and reward documents live under a content endpoint that is a deployment setting.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/AchievementItem.h"

class AchievementTable {
public:
    static constexpr const char* EXPORT_FILE = "Achievement.json";

    // The achievements in table order, each with its levels in order. categoryCount sets the
    // threshold of "Try everything" (at least 1).
    static std::vector<std::shared_ptr<AchievementItem>> Build(const std::string& contentEndpoint,
                                                               int categoryCount);

    // Appends the table to GlobalData::achievementDataList (creating its list when missing) and
    // writes the export "Achievement.json"; a failed export is logged only.
    static void LoadAchievement(const std::string& contentEndpoint, int categoryCount);

    // Start-up choice: the saved achievements when "achievement_local.json" holds a list, otherwise
    // a fresh list from the table, saved at once.
    static void LoadAtStartUp(const std::string& contentEndpoint, int categoryCount);
};
