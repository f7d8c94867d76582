// One key press as a backend reports it, beside the pointer input: only the keys the app acts on
// (Escape and the phone's back key, Return, Z for undo) reach the game.
#pragma once

#include "engine/ui/Input.h"

struct KeyInput {
    KeyCode code = KeyCode::None;
    bool control = false; // a Ctrl key was held when it was pressed
};
