// One finger that the zoom view tracks from the frame it is first seen until it lifts.
#pragma once

#include "engine/core/Vector2.h"

struct TouchInfo {
    int touchID = 0;       // the platform's finger identifier
    bool accepted = false; // went down inside the touch zone; fixed when first seen
    Vector2 startPosition; // screen pixels where the finger was first seen
};
