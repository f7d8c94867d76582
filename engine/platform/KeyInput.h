// One key press or one piece of typed text as a backend reports it, beside the pointer input: only
// the keys the app acts on (Escape and the phone's back key, Return, Z for undo, a text field's
// editing keys) reach the game.
#pragma once

#include <string>

#include "engine/ui/Input.h"

struct KeyInput {
    KeyInput() = default;
    KeyInput(KeyCode code, bool control = false, bool shift = false)
        : code(code), control(control), shift(shift) {}
    static KeyInput Typed(std::string typed) {
        KeyInput input;
        input.text = std::move(typed);
        return input;
    }

    KeyCode code = KeyCode::None; // None when this is typed text
    bool control = false;         // a Ctrl key was held when it was pressed
    bool shift = false;           // a Shift key was held (extends a text selection)
    std::string text;             // typed text, UTF-8; empty for a key press
};
