// Overrides the sizes a layout group reads from an object; -1 leaves a size to the object's own
// content. ignoreLayout takes the object out of its parent's group.
#pragma once

#include "engine/scene/Component.h"

class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    float Min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float Preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float Flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};
