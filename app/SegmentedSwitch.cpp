#include "app/SegmentedSwitch.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void SegmentedSwitch::Start() {
    // The first frame shows the choice at rest, without a slide from the other side.
    position = selectedIndex && selectedIndex() == 1 ? 1.0f : 0.0f;
    Paint();
}

void SegmentedSwitch::LateUpdate() {
    float target = selectedIndex && selectedIndex() == 1 ? 1.0f : 0.0f;
    if (position == target)
        return;
    float step = slideSeconds > 0 ? Time::deltaTime / slideSeconds : 1.0f;
    position = target > position ? std::min(target, position + step) : std::max(target, position - step);
    Paint();
}

void SegmentedSwitch::Paint() {
    if (thumb && thumb->parentRect()) {
        float half = thumb->parentRect()->rect().width / 2;
        thumb->anchoredPosition.x = position * half;
    }
    // Eased so the label colour settles with the thumb.
    float t = position * position * (3 - 2 * position);
    if (leftLabel)
        leftLabel->color = Color::Lerp(selectedInk, idleInk, t);
    if (rightLabel)
        rightLabel->color = Color::Lerp(idleInk, selectedInk, t);
}
