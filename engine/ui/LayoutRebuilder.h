// The layout pass of a canvas: sizes are gathered bottom-up and handed out top-down, first for
// widths and then for heights, so text wraps at its final width before its height is asked.
#pragma once

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);

    // The sizes of the last input pass along an axis (0 x, 1 y); preferred is at least min.
    static float GetMinSize(const RectTransform& rt, int axis);
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
};
