// One raw pointer event as a backend reports it, before the event system turns it into presses,
// clicks and drags. Real devices and automation scripts both produce these.
#pragma once

#include "engine/core/Vector2.h"

enum class PointerAction { Down, Move, Up, Wheel };

struct PointerInput {
    PointerAction action = PointerAction::Down;
    int fingerId = 0;      // the mouse is finger 0; touch screens and scripted pinches add more
    Vector2 position;      // window pixels, origin top-left
    int button = 0;        // mouse button: 0 primary, 1 secondary, 2 middle; touches are 0
    float wheelDelta = 0;  // Wheel only: notches, > 0 away from the user
    float wheelDeltaX = 0; // Wheel only: sideways notches (a tilting wheel, Shift held), > 0 to the right
};
