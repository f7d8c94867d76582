// The library's top panel (pager and category bar) following the picture list: it slides up at
// half the list's speed while the list moves toward its end, at most `hideHeight`, and comes back
// with the list once the list is within that distance of its top. The pager's automatic advance
// rests while the panel stands still away from its place.
#pragma once

#include "engine/core/Vector3.h"

class RectTransform;
class SnapPagerController;

class TopPanelFollower {
public:
    RectTransform* panel = nullptr;
    SnapPagerController* pager = nullptr;
    Vector3 restPosition;   // the panel's local position at the list's top
    float hideHeight = 550; // layout units

    // delta: the change of the list's scroll offset since the last report; listY: the offset now
    // (0 at the list's top, growing toward its end).
    void OnScroll(float delta, float listY);
    // Where the panel stands for a list opened at listY (coming back to a picture's row).
    void StandFor(float listY);
};
