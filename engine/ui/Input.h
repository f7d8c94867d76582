// The touches, mouse and key state of the current frame, as components read them in Update. The
// event system fills the pointer part in the input phase, the host the keys; the mouse's primary
// button counts as finger 0.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector2.h"

// The keys the app acts on: Escape and the phone's back key go back, Ctrl+Z undoes; the editing
// keys move a text field's caret, and A, C, V and X arrive only with Ctrl (select all, copy, paste,
// cut): typed characters come as text, not as keys.
enum class KeyCode { None, Escape, Back, Return, Z, Left, Right, Home, End, Backspace, Delete, A, C, V, X };

// One key press or one piece of typed text (UTF-8), in the order the user made them.
struct KeyEvent {
    KeyCode code = KeyCode::None; // None for text
    bool control = false;
    bool shift = false;
    std::string text;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;

    // Still on the screen: neither lifted nor taken away by the system.
    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

class Input {
public:
    // Fingers down this frame, plus those that lifted this frame (phase Ended).
    static int touchCount() { return static_cast<int>(touches.size()); }
    static Touch GetTouch(int index) { return touches.at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& GetTouches() { return touches; }

    static Vector2 mousePosition() { return mouse; }
    static Vector2 mouseScrollDelta() { return scroll; }
    // button: 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The key was pressed this frame.
    static bool GetKeyDown(KeyCode key);
    // A Ctrl key was held at a key press of this frame (Ctrl+Z).
    static bool IsControlHeld() { return controlHeld; }
    // The host's input phase: ClearKeys at the start of every frame, then PressKey per key press.
    static void ClearKeys();
    static void PressKey(KeyCode key, bool control, bool shift = false);
    // Text the user typed this frame (the platform's text input, already composed).
    static void TypeText(const std::string& text);
    // This frame's presses and typed text in order, for text fields.
    static const std::vector<KeyEvent>& GetKeyEvents() { return keyEvents; }
    // Everything typed this frame, joined.
    static std::string inputString();

    // Forget everything (tests; a new engine).
    static void Reset();

private:
    friend class EventSystem;
    static std::vector<Touch> touches;
    static Vector2 mouse;
    static Vector2 scroll;
    static bool held[3];
    static bool down[3];
    static bool up[3];
    static unsigned keysDown; // bit per KeyCode
    static bool controlHeld;
    static std::vector<KeyEvent> keyEvents;
};
