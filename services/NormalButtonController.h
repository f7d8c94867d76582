// The press effect of a plain button: its animator plays "ButtonAnimation" when a finger goes down.
#pragma once

#include "engine/scene/Component.h"

class NormalButtonController : public Component {
public:
    static constexpr const char* BUTTON_ANIMATION = "ButtonAnimation";

    // Bound to the button's press.
    void OnTouchDown();
};
