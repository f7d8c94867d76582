// One coloring of a picture as the achievements count it: what happened, by name, so a call site
// reads {.daily = true, .finished = true} instead of a row of bools and ints.
#pragma once

struct AchievementEvent {
    bool daily = false;       // the picture is a daily picture
    bool finished = false;    // the coloring finished the picture
    bool replay = false;      // the picture was started over from the line art
    int totalRegion = 0;      // regions colored
    int totalUseHint = 0;     // hints used; counted only when > 0
    int totalCollectHint = 0; // hints collected; counted only when > 0
};
