// One thumbnail (or pack thumbnail and banner) load in flight for the picture list.
#pragma once

#include <memory>

#include "catalog/GameData.h"

struct LoadImageTask {
    int itemIndex = 0;                  // index of the item in the fill that queued it
    std::shared_ptr<GameData> gameData; // the record
    // The fill the task belongs to. Cells are recycled, so a finished task shows its image on
    // whichever cell shows its item by then; after a refill it looks the picture up by id.
    unsigned generation = 0;
};
