// What a pointer handler learns about one press, move, drag or wheel event.
#pragma once

#include "engine/core/Vector2.h"

class GameObject;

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

    GameObject* pointerPress = nullptr;          // receiver of the press and the click
    GameObject* rawPointerPress = nullptr;       // the object hit when the press began
    GameObject* pointerDrag = nullptr;           // receiver of the drag events; clear it to end a gesture
    GameObject* pointerCurrentRaycast = nullptr; // top-most target under the pointer now

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};
