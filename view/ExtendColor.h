// Marks a shade button with its position (0..9) in the shade row.
#pragma once

#include "engine/scene/Component.h"

class ExtendColor : public Component {
public:
    int Index = -1; // shade index within the selected base color's table
};
