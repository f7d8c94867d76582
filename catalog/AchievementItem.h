// One achievement: a counter of one kind of activity and its levels, lowest first.
#pragma once

#include <string>
#include <vector>

#include "catalog/AchievementLevel.h"

class AchievementItem {
public:
    static constexpr int ACHIE_KIND_FINISHED_PICTURE = 101;
    static constexpr int ACHIE_KIND_FINISHED_DAILY = 102;
    static constexpr int ACHIE_KIND_USE_HINT = 103;
    static constexpr int ACHIE_KIND_COLLECT_HINT = 104;
    static constexpr int ACHIE_KIND_SAVE_IMAGE = 105;
    static constexpr int ACHIE_KIND_SHARE_IMAGE = 106;
    static constexpr int ACHIE_KIND_ACTIVE = 107;
    static constexpr int ACHIE_KIND_COLOR_AREA = 108;
    static constexpr int ACHIE_KIND_TRY_ALL = 109;
    static constexpr int ACHIE_KIND_INTENSE = 110;
    static constexpr int ACHIE_KIND_REPLAY = 111;
    static constexpr int ACHIE_KIND_FINISHED_MONTH_DAILY = 112;
    static constexpr int ACHIE_KIND_FINISHED_YEAR_DAILY = 113;
    static constexpr int ACHIE_KIND_FINISHED_CATEGORY_ART = 201;

    int ItemID = 0; // names the image files
    std::string Title;
    std::string BackgroundColor;    // HTML color of the panel item, "#000000" in the built-in table
    std::string UnfinishedThumbUrl; // image while the current level is not finished
    std::string FinishedThumbUrl;   // image once it is finished
    int Progress = 0;               // the counter
    int Tag = 0;                    // kind 201: the category whose pictures are counted
    int Kind = 0;                   // one of ACHIE_KIND_*
    std::vector<AchievementLevel> AchievementLevels; // lowest first

    // First level with that LevelID, or nullptr.
    AchievementLevel* SearchLevel(int levelID);
    // Marks every level whose threshold Progress has reached; several may finish at once.
    void CheckLevels();
    // Adds to Progress (saturating, since progress only grows) and checks the levels.
    void AddProgress(int amount);
};

void to_json(OrderedJson& j, const AchievementItem& v);
void from_json(const OrderedJson& j, AchievementItem& v);
