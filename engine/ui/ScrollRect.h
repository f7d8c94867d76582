// A scroll view: drags and the wheel move the content inside the viewport, which clips it.
// Released content keeps moving with its velocity, slowing by decelerationRate per second, and
// springs back into the bounds when pulled past them (elastic).
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ComponentHandle<RectTransform> content;
    ComponentHandle<RectTransform> viewport; // this object's rectangle when not set (or gone)
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring takes to settle, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the velocity left after one second
    float scrollSensitivity = 60.0f; // content units per wheel notch
    // Notches one wheel event may carry; more is a broken device or hostile input.
    static constexpr float MAX_SCROLL_DELTA = 100.0f;
    bool clipViewport = true;        // adds a clipping mask to the viewport when it starts

    // Called with normalizedPosition whenever the content moves or the bounds change.
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity; // content units per second

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }
    RectTransform* viewRect() const;

    // 0 at the left / bottom end, 1 at the right / top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    void EnsureMask();
    void UpdateBounds();
    void UpdatePrevData();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Rect viewBounds, contentBounds, prevViewBounds, prevContentBounds;
    Vector2 prevPosition;
    bool hasPrev = false;
    bool dragging = false;
    bool scrolling = false;
    Vector2 pointerStartLocalCursor;
    Vector2 contentStartPosition;
};
