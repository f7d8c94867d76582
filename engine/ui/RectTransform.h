// Position and size of a widget relative to its parent's rectangle: anchors, pivot, anchored
// position and size delta, plus a local scale. No rotation, so a widget's corners map to the
// screen by one scale and one offset per axis.
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

// A point maps from local units to screen pixels as offset + scale * point (per axis).
struct UiAffine {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};

    Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    Rect Apply(const Rect& r) const;
    // false when a scale is zero (the rectangle collapsed).
    bool Invert(Vector2 p, Vector2& out) const;
    UiAffine Then(const UiAffine& inner) const; // this ∘ inner
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f}; // fractions of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f}; // fraction of this rectangle that sits at the anchored position
    Vector2 anchoredPosition;  // parent units, from the anchor reference point to the pivot
    Vector2 sizeDelta;         // parent units, size minus the anchors' span
    Vector3 localScale = Vector3::one();
    float localZ = 0; // kept for callers that move in 3-D; not used for drawing

    // This rectangle in its own local units, relative to the pivot.
    Rect rect() const;
    // The same for a given parent rectangle (parent local units).
    Rect RectIn(const Rect& parentRect) const;
    Vector2 size() const { return rect().size(); }

    // Pivot position in the parent's local space (the parent's pivot is the origin).
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 position);
    Vector2 offsetMin() const; // lower-left corner relative to the lower-left anchor
    Vector2 offsetMax() const; // upper-right corner relative to the upper-right anchor
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // axis 0 width, 1 height; keeps the anchors.
    void SetSizeWithCurrentAnchors(int axis, float value);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretch over the whole parent with no margins.
    void StretchToParent();

    // The nearest ancestor's RectTransform, or nullptr at the root.
    RectTransform* parentRect() const;
    // Local units of this rectangle to screen pixels.
    UiAffine LocalToScreen() const;
    Rect GetScreenRect() const;
    // The screen point in this rectangle's local units (pivot at origin); false if collapsed.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) const;
    Vector2 LocalToScreenPoint(Vector2 localPoint) const { return LocalToScreen().Apply(localPoint); }
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The widget's rectangle helpers under their toolkit names.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                                   Vector2& localPoint) {
        return rt.ScreenPointToLocal(screenPoint, localPoint);
    }
    static bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint) {
        return rt.ContainsScreenPoint(screenPoint);
    }

    // Layout sizes of the last layout pass, per axis (filled by the canvas).
    float layoutMin[2] = {0, 0};
    float layoutPreferred[2] = {0, 0};
    float layoutFlexible[2] = {0, 0};

    // The parent rectangle used for anchoring: the parent's rect, or an empty one at the origin.
    Rect ParentRectOrZero() const;
    // Local units of the parent to local units of this rectangle, given the parent's rectangle.
    UiAffine LocalToParent(const Rect& parentRect) const;
};

// The RectTransform of an object, or nullptr.
RectTransform* GetRectTransform(const GameObject* object);
