// What a number label of the developer test scene carries: its color, its region and where it
// stood when it was made, so zooming can place it again from that.
#pragma once

#include "coloring/ColorData.h"
#include "coloring/TextRegion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class TextItemDataSource : public Component {
public:
    TextRegion region;
    Vector3 startPosition; // local position at creation, parent units
    ColorData color;
};
