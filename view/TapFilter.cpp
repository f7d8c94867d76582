#include "view/TapFilter.h"

#include <algorithm>

void TapFilter::OnPress(int pointerId, const std::vector<Touch>& fingersDown) {
    bool alone = pressed.empty() && std::none_of(fingersDown.begin(), fingersDown.end(), [&](const Touch& t) {
                     return t.IsDown() && t.fingerId != pointerId;
                 });
    if (alone) {
        // Also forgets a press that was released away from the view and never clicked.
        candidate = pointerId;
        spoiled = false;
    } else {
        // A second finger spoils the first one's tap as well as its own.
        spoiled = true;
    }
    if (std::find(pressed.begin(), pressed.end(), pointerId) == pressed.end())
        pressed.push_back(pointerId);
}

void TapFilter::OnRelease(int pointerId) {
    std::erase(pressed, pointerId);
}

void TapFilter::OnFrame(const std::vector<Touch>& touches) {
    if (candidate == NONE)
        return;
    for (const Touch& t : touches) {
        if (t.IsDown() && t.fingerId != candidate)
            spoiled = true;
    }
}

bool TapFilter::OnClick(int pointerId) {
    if (pointerId != candidate)
        return false;
    candidate = NONE;
    return !spoiled;
}
