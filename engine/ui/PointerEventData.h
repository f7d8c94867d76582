// What a pointer handler learns about one press, move, drag or wheel event.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/GameObjectHandle.h"

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
public:
    int pointerId = 0; // finger id; the mouse is finger 0
    PointerButton button = PointerButton::Left;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 delta;         // movement since the previous event of this pointer
    Vector2 pressPosition; // where the press began
    Vector2 scrollDelta;   // wheel notches (y > 0: away from the user)
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;

    // Handles rather than pointers: an object destroyed during a gesture reads as empty.
    GameObjectHandle pointerPress;          // receiver of the press and the click
    GameObjectHandle rawPointerPress;       // the object hit when the press began
    GameObjectHandle pointerDrag;           // receiver of the drag events; clear it to end a gesture
    GameObjectHandle pointerCurrentRaycast; // top-most target under the pointer now

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};
