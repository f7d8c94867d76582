#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

Rect UiAffine::Apply(const Rect& r) const {
    Vector2 a = Apply(Vector2{r.x, r.y});
    Vector2 b = Apply(Vector2{r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool UiAffine::Invert(Vector2 p, Vector2& out) const {
    if (scale.x == 0 || scale.y == 0) {
        return false;
    }
    out = {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y};
    return true;
}

UiAffine UiAffine::Then(const UiAffine& inner) const {
    return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, Apply(inner.offset)};
}

RectTransform* GetRectTransform(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->GetComponentInParent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectOrZero() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRectOrZero());
}

UiAffine RectTransform::LocalToParent(const Rect& parent) const {
    float refX = parent.x + parent.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    float refY = parent.y + parent.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    return {{localScale.x, localScale.y}, {refX + anchoredPosition.x, refY + anchoredPosition.y}};
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = LocalToParent(ParentRectOrZero()).offset;
    return {p.x, p.y, localZ};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    Vector2 current = LocalToParent(ParentRectOrZero()).offset;
    anchoredPosition += Vector2{position.x, position.y} - current;
    localZ = position.z;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    Rect parent = ParentRectOrZero();
    if (axis == 0) {
        sizeDelta.x = value - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = value - parent.height * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

UiAffine RectTransform::LocalToScreen() const {
    RectTransform* p = parentRect();
    if (!p) {
        return LocalToParent(Rect{});
    }
    return p->LocalToScreen().Then(LocalToParent(p->rect()));
}

Rect RectTransform::GetScreenRect() const {
    return LocalToScreen().Apply(rect());
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) const {
    return LocalToScreen().Invert(screenPoint, localPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocal(screenPoint, local)) {
        return false;
    }
    Rect r = rect();
    // Inclusive on every edge, so a point on a shared border hits both neighbours' test.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}
