// A two-segment switch (the My Arts filter): a white thumb slides under the chosen segment and
// its label turns dark. It follows a value it reads every frame, so whoever owns the choice
// (the main menu's filter) stays the only one that changes it.
#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class RectTransform;
class Text;

class SegmentedSwitch : public Component {
public:
    std::function<int()> selectedIndex; // 0 left, 1 right
    RectTransform* thumb = nullptr;     // spans half the track, anchored at its left edge
    Text* leftLabel = nullptr;
    Text* rightLabel = nullptr;
    Color selectedInk;
    Color idleInk;
    float slideSeconds = 0.18f;

    void Start() override;
    void LateUpdate() override;

private:
    void Paint();
    float position = -1; // 0 left .. 1 right; -1 before the first frame
};
