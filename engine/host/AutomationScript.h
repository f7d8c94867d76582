// A script of automation commands, one per line ('#' starts a comment), checked when it is read so
// a typo fails before the first frame. Tokens are separated by spaces; "double quotes" keep spaces
// and understand \n, \" and \\.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/ui/Input.h"

enum class AutomationCommandKind {
    Wait,      // wait SECONDS
    Frames,    // frames N
    Tap,       // tap X Y
    Press,     // press X Y
    Release,   // release X Y
    Drag,      // drag X1 Y1 X2 Y2 [FRAMES]
    Pinch,     // pinch CX CY FROM TO [FRAMES]
    Wheel,     // wheel X Y DELTA [SIDEWAYS]
    TouchDown, // touch-down ID X Y: finger ID goes down in this frame (the next command runs in it too)
    TouchMove, // touch-move ID X Y
    TouchUp,   // touch-up ID X Y
    Click,     // click NAME
    ClickIf,   // click-if NAME: click it when it is active, else go on (a dialog that may come up)
    Monkey,    // monkey SECONDS [SEED [MAX_FRAME_MS [MAX_RSS_MB]]]: random input for that wall time, checked
    ExpectActive, // expect-active NAME
    WaitFor,      // wait-for NAME: frames until the object is active (work on worker threads takes real time)
    ExpectText,   // expect-text NAME TEXT
    WaitShown,    // wait-shown NAME: frames until it is active, seen (opacity above 0) and takes taps
    WaitFile,     // wait-file FILE: frames until FILE is in the output folder (a harness outside writes it)
    Screenshot,   // screenshot FILE.png
    Dump,         // dump FILE
    Key,          // key NAME [ctrl] [shift]: Escape, Back, Return, Z, or a text field's Left, Right,
                  // Home, End, Backspace, Delete, A, C, V, X
    Type,         // type TEXT: typed text, as the keyboard's text input delivers it
    Stats,        // stats FILE: frame times and peak memory as JSON
    StatsReset,   // stats-reset
    DeepLink,     // deeplink URL: the link reaches the app as if it had opened it
    Pause,
    Resume,
    Quit,
    Resize,      // resize W H: the window or the headless frame; the scene lays out again at once
    LayoutCheck, // layout-check: fails when a named button lies partly outside the window or under another
};

struct AutomationCommand {
    AutomationCommandKind kind = AutomationCommandKind::Frames;
    std::vector<float> numbers;  // coordinates (window pixels, origin top-left), seconds, counts
    std::string name;            // object name or path; file name for screenshot, dump and stats
    std::string text;            // expect-text and type only
    KeyCode key = KeyCode::None; // key only
    bool control = false;        // key only: with Ctrl held
    bool shift = false;          // key only: with Shift held
    int line = 0;                // 1-based line in the script
    std::string source;          // the line as written, for error messages
};

class AutomationScript {
public:
    static constexpr int DEFAULT_GESTURE_FRAMES = 10;
    static constexpr int MAX_GESTURE_FRAMES = 100000;
    // A day of waiting at 60 fps: far beyond any script, and safe to turn into a frame count.
    static constexpr double MAX_WAIT_SECONDS = 86400;
    static constexpr double MAX_WAIT_FRAMES = MAX_WAIT_SECONDS * 60;
    // Wall-clock seconds a wait-for or wait-shown gives its object, and a wait-file its file, before
    // the script fails.
    static constexpr int WAIT_FOR_SECONDS = 60;
    // Far beyond any hand-written script; a larger file is not one.
    static constexpr size_t MAX_SCRIPT_BYTES = 1u << 20;
    // Finger ids of the touch commands; 0 is the mouse's finger.
    static constexpr int MAX_FINGER_ID = 255;
    // Sizes a resize may ask for, as the command line's --size.
    static constexpr int MIN_SIZE = 16;
    static constexpr int MAX_SIZE = 8192;

    static Result<AutomationScript> Parse(const std::string& text);
    static Result<AutomationScript> Load(const std::string& path);

    const std::vector<AutomationCommand>& commands() const { return list; }

private:
    std::vector<AutomationCommand> list;
};
