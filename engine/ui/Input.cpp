#include "engine/ui/Input.h"

std::vector<Touch> Input::touches;
Vector2 Input::mouse;
Vector2 Input::scroll;
bool Input::held[3] = {false, false, false};
bool Input::down[3] = {false, false, false};
bool Input::up[3] = {false, false, false};

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && up[button];
}

void Input::Reset() {
    touches.clear();
    mouse = {};
    scroll = {};
    for (int i = 0; i < 3; ++i) {
        held[i] = down[i] = up[i] = false;
    }
}
