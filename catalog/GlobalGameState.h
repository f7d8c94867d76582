// The state carried across a change of scene: the picked picture, the replay request and where the
// user was in the main menu. A static class; it outlives both scenes.
#pragma once

#include <memory>
#include <string>

#include "catalog/GameData.h"

class GlobalGameState {
public:
    GlobalGameState() = delete;

    static int selectedCategoryIndex; // = -1  // selected category tab
    static int selectedMenuIndex; // = -1  // 0 library, 1 daily, 2 My Arts, 3 news, 4 settings; -1 before the
                                  // first start
    static int selectedGameItemIndex; // = -1  // position of the last opened picture in its list
    static float selectedListOffsetY; // = -1  // layout units the list was scrolled when that picture was
                                      // tapped in it; -1 when it was opened from elsewhere
    static int selectedMyArtIndex;    // = 1   // My Arts filter: 1 finished works, 0 unfinished
    static bool firstTimeLoadData;    // = true
    static bool requestReplay;        // = false  // the coloring scene starts from the line art
    static bool newGameFinished;      // = false  // new work was stored
    static std::string dateOpenGame;  // = ""  // day of the last catalog load, yyyyMMdd
    static std::shared_ptr<GameData> pickedItem; // the picture to open in the coloring scene

    // Back to the start values, except the My Arts filter and newGameFinished.
    static void Reset();
    // Every field back to its value at process start, the two that Reset keeps included (tests).
    static void RestoreStartValues();
};
