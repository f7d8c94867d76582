#include "engine/ui/Input.h"

std::vector<Touch> Input::touches;
Vector2 Input::mouse;
Vector2 Input::scroll;
bool Input::held[3] = {false, false, false};
bool Input::down[3] = {false, false, false};
bool Input::up[3] = {false, false, false};
unsigned Input::keysDown = 0;
bool Input::controlHeld = false;
std::vector<KeyEvent> Input::keyEvents;

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && up[button];
}

bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && (keysDown & (1u << static_cast<unsigned>(key))) != 0;
}

void Input::ClearKeys() {
    keysDown = 0;
    controlHeld = false;
    keyEvents.clear();
}

void Input::PressKey(KeyCode key, bool control, bool shift) {
    if (key == KeyCode::None)
        return;
    keysDown |= 1u << static_cast<unsigned>(key);
    controlHeld = controlHeld || control;
    keyEvents.push_back({key, control, shift, ""});
}

void Input::TypeText(const std::string& text) {
    if (!text.empty())
        keyEvents.push_back({KeyCode::None, false, false, text});
}

std::string Input::inputString() {
    std::string typed;
    for (const KeyEvent& event : keyEvents)
        typed += event.text;
    return typed;
}

void Input::Reset() {
    ClearKeys();
    touches.clear();
    mouse = {};
    scroll = {};
    for (int i = 0; i < 3; ++i) {
        held[i] = down[i] = up[i] = false;
    }
}
