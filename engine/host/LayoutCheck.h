// What the automation's layout-check looks for on the screen as it stands: a named button (an active,
// interactable Button) whose visible part lies partly outside the window, or that lies under
// another button where a tap would hit that one. Parts clipped away by a mask (a list cell scrolled
// half out of its list) are not visible and are not checked, nor is the content of a scroller (a
// list, the pager, the zoom view) that the window's edge cuts, which is how scrolling looks; a
// button wholly outside the window (a panel waiting below it) is not on screen; buttons under a
// modal layer that takes the taps of both are left alone, and so is a button that a page or sheet
// over it hides wherever it is tapped (out of play, not misplaced).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

class Engine;
class EventSystem;
class GameObject;

class LayoutCheck {
public:
    // One line per fault, empty when the layout is sound. Sizes in pixels.
    static std::vector<std::string> Find(const Engine& engine, const EventSystem& events, int width,
                                         int height);

    // The window points (origin top-left) where a tap reaches a button now: the centres of the
    // visible parts of the named, interactable buttons that no other layer covers there.
    static std::vector<Vector2> ReachableButtons(const Engine& engine, const EventSystem& events, int height);

private:
    struct Target {
        GameObject* object;
        Rect visible;  // screen pixels, origin bottom-left, clipped by the masks above
        bool scrolled; // inside a scroller
    };
    static void Collect(GameObject* object, Rect clip, bool clipped, bool scrolled, std::vector<Target>& out);
};
