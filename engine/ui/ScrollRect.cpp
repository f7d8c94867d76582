#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/FrameRequest.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace {

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

} // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.Get() : GetComponent<RectTransform>();
}

void ScrollRect::EnsureMask() {
    RectTransform* view = viewRect();
    if (clipViewport && view && !view->gameObject()->GetComponent<RectMask2D>()) {
        view->gameObject()->AddComponent<RectMask2D>();
    }
}

void ScrollRect::Start() {
    EnsureMask();
}

void ScrollRect::OnDisable() {
    dragging = false;
    scrolling = false;
    velocity = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view || !content) {
        viewBounds = contentBounds = {};
        return;
    }
    viewBounds = view->rect();
    UiAffine viewToScreen = view->LocalToScreen();
    Rect screen = content->GetScreenRect();
    Vector2 a, b;
    if (!viewToScreen.Invert(screen.position(), a) ||
        !viewToScreen.Invert({screen.xMax(), screen.yMax()}, b)) {
        contentBounds = {};
        return;
    }
    Vector2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    Vector2 center{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Content smaller than the view sits in it by the content's pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(viewBounds.size(), axis) - Axis(size, axis);
        if (excess > 0) {
            SetAxis(center, axis, Axis(center, axis) - excess * (Axis(content->pivot, axis) - 0.5f));
            SetAxis(size, axis, Axis(viewBounds.size(), axis));
        }
    }
    contentBounds = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    float minX = contentBounds.xMin(), maxX = contentBounds.xMax();
    float minY = contentBounds.yMin(), maxY = contentBounds.yMax();
    if (horizontal) {
        minX += delta.x;
        maxX += delta.x;
        if (minX > viewBounds.xMin()) {
            offset.x = viewBounds.xMin() - minX;
        } else if (maxX < viewBounds.xMax()) {
            offset.x = viewBounds.xMax() - maxX;
        }
    }
    if (vertical) {
        minY += delta.y;
        maxY += delta.y;
        if (maxY < viewBounds.yMax()) {
            offset.y = viewBounds.yMax() - maxY;
        } else if (minY > viewBounds.yMin()) {
            offset.y = viewBounds.yMin() - minY;
        }
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!horizontal)
        position.x = content->anchoredPosition.x;
    if (!vertical)
        position.y = content->anchoredPosition.y;
    if (!(position == content->anchoredPosition)) {
        content->anchoredPosition = position;
        UpdateBounds();
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition = content ? content->anchoredPosition : Vector2{};
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    hasPrev = true;
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    EnsureMask();
    UpdateBounds();
    float dt = Time::deltaTime;
    Vector2 offset = CalculateOffset({});
    if (dt > 0 && !dragging && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
        // Gliding or springing back: the frame loop must not sleep under it.
        FrameRequest::RequestFrame();
        Vector2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float v = Axis(velocity, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float smoothTime = scrolling ? elasticity * 3 : elasticity;
                float current = Axis(position, axis);
                SetAxis(position, axis,
                        Mathf::SmoothDamp(current, current + Axis(offset, axis), v, smoothTime, dt));
                if (std::fabs(v) < 1)
                    v = 0;
            } else if (inertia) {
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1)
                    v = 0;
                SetAxis(position, axis, Axis(position, axis) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(velocity, axis, v);
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition);
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        Vector2 newVelocity = (content->anchoredPosition - prevPosition) / dt;
        velocity = Vector2::Lerp(velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!hasPrev || !(viewBounds == prevViewBounds) || !(contentBounds == prevContentBounds) ||
        !(content->anchoredPosition == prevPosition)) {
        bool notify = hasPrev;
        UpdatePrevData();
        if (notify)
            onValueChanged.Invoke(normalizedPosition());
    }
    scrolling = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    pointerStartLocalCursor = {};
    viewRect()->ScreenPointToLocal(eventData.position, pointerStartLocalCursor);
    contentStartPosition = content->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) {
        return;
    }
    Vector2 localCursor;
    if (!viewRect()->ScreenPointToLocal(eventData.position, localCursor)) {
        return;
    }
    UpdateBounds();
    Vector2 position = contentStartPosition + (localCursor - pointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        dragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // A wheel reports a few notches at a time; anything beyond a screenful per event (or not a
    // number) is a broken device or hostile input.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        return;
    }
    delta.x = Mathf::Clamp(delta.x, -MAX_SCROLL_DELTA, MAX_SCROLL_DELTA);
    delta.y = Mathf::Clamp(delta.y, -MAX_SCROLL_DELTA, MAX_SCROLL_DELTA);
    // The wheel turned away from the user shows what lies above: content moves down.
    delta.y *= -1;
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition);
    }
    SetContentAnchoredPosition(position);
    scrolling = true;
}

Vector2 ScrollRect::normalizedPosition() const {
    // Bounds are refreshed once a frame; a caller between frames (after moving the content) would
    // otherwise read last frame's values.
    const_cast<ScrollRect*>(this)->UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = Axis(contentBounds.size(), axis), viewSize = Axis(viewBounds.size(), axis);
        float contentMin = Axis(contentBounds.position(), axis), viewMin = Axis(viewBounds.position(), axis);
        float value;
        if (contentSize <= viewSize || contentSize - viewSize <= 0) {
            value = viewMin > contentMin ? 1.0f : 0.0f;
        } else {
            value = (viewMin - contentMin) / (contentSize - viewSize);
        }
        SetAxis(out, axis, value);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content)
        return;
    UpdateBounds();
    float hidden = Axis(contentBounds.size(), axis) - Axis(viewBounds.size(), axis);
    float targetMin = Axis(viewBounds.position(), axis) - value * hidden;
    float move = targetMin - Axis(contentBounds.position(), axis);
    if (std::fabs(move) > 0.01f) {
        Vector2 p = content->anchoredPosition;
        SetAxis(p, axis, Axis(p, axis) + move);
        content->anchoredPosition = p;
        UpdateBounds();
    }
}
