// What the picture list reports to its owner (the main menu): scrolling and taps on cells.
#pragma once

class GameObject;

class VerticalListViewDelegate {
public:
    virtual ~VerticalListViewDelegate() = default;
    // delta: change of the content's y since the last report, content units (positive toward the end).
    virtual void OnScroll(float delta) = 0;
    virtual void OnItemSelected(int itemIndex, GameObject* cell) = 0;
};
