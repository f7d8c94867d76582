// Decides whether a click on the picture is a deliberate one-finger tap. A fill is the one action
// on the picture that cannot be taken back by letting go, so a press that shares its time with any
// other finger (a pinch, a two-finger tap, a palm resting on the screen, a finger left after a
// pinch) or during which the view was zoomed is not a tap.
#pragma once

#include <vector>

#include "engine/ui/Input.h"

class TapFilter {
public:
    // A press on the view. fingersDown: the touches last seen on the whole screen (any zone).
    void OnPress(int pointerId, const std::vector<Touch>& fingersDown);
    void OnRelease(int pointerId);
    // Each frame's touches, seen whatever the view is doing.
    void OnFrame(const std::vector<Touch>& touches);
    // Something moved or zoomed the picture on purpose (a pinch, the wheel): the press is no tap.
    void Spoil() { spoiled = true; }
    // Whether the click of this pointer is a tap; it ends the press either way.
    bool OnClick(int pointerId);

private:
    static constexpr int NONE = -1;

    int candidate = NONE;     // the pointer whose press may become a tap
    bool spoiled = false;     // the candidate's press is no longer a tap
    std::vector<int> pressed; // pointers pressed on the view and not yet released
};
