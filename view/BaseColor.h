// Marks a base-color button with its position in the palette.
#pragma once

#include "engine/scene/Component.h"

class BaseColor : public Component {
public:
    int Index = -1; // index into GlobalConstant::BaseColors; set by whoever creates the button
};
