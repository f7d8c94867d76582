// Base of the layout groups: arranges the active children of its object inside the padding.
// The canvas's layout pass calls CalculateLayoutInput bottom-up and SetLayout top-down, per axis.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Stores this object's min, preferred and flexible size along the axis (0 x, 1 y) from the
    // children's, which are already known.
    virtual void CalculateLayoutInput(int axis) = 0;
    // Positions and sizes the children along the axis inside this object's current rectangle.
    virtual void SetLayout(int axis) = 0;

    // Children that take part: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    RectTransform* Self() const;
    // Offset of content of the given size from the start edge (left, or top for y).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child with its top-left anchors: pos from the left / top edge, size when >= 0.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);
    void SetLayoutInput(int axis, float min, float preferred, float flexible);
};

// A row or column of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;      // the group sets the children's widths
    bool childControlHeight = true;     // the group sets the children's heights
    bool childForceExpandWidth = true;  // children share spare width
    bool childForceExpandHeight = true; // children share spare height
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};
