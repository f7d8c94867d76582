// Moves and zooms the picture: it sits on the picture's container and changes the container's
// local position and scale, so everything inside moves with it and is drawn from its textures.
// One finger pans, two fingers zoom about their midpoint, the wheel zooms about the pointer, and
// taps go to the game controller. Animations bring the picture back to rest or towards a point.
//
// Units: the position is the container's local position in its parent's units; finger and
// pointer positions are screen pixels; the picture is imageWidth x imageHeight units at scale 1.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "view/IGameController.h"
#include "view/TapFilter.h"
#include "view/TouchInfo.h"

class RectTransform;

class UIZoomImage : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IDragHandler,
                    public IScrollHandler {
public:
    // Vertical resting position, parent units; computed from the bottom inset whenever a view starts.
    static float OFFSET_POSITION_Y;
    static constexpr float DRAG_PADDING = 300;              // parent units a drag may go past the bounds
    static constexpr float OFFSET_FROM_BUTTON_CONTROL = 60; // parent units the resting place sits lower
    static constexpr int TOTAL_FRAME_DELAY = 3;             // quiet frames that end a pinch
    static constexpr float DRAG_STEP = 3;                   // screen pixels a finger must move in a frame
    static constexpr float PINCH_FACTOR = 0.001f;           // scale change per pixel of finger spread
    static constexpr float PINCH_MIN_FACTOR = 0.01f;        // smaller changes in a frame are not a pinch
    static constexpr int REFERENCE_WIDTH = 1080;            // the phone layout's width, for the inset
    // Finger and pointer positions further out than this are not a finger, screen pixels.
    static constexpr float MAX_SCREEN_COORDINATE = 1e6f;

    // Scene settings.
    Vector3 initialScale = Vector3::one(); // reference scale; the largest scale is maxZoom x this
    float defaultInitScale = 0.5f;         // resting and smallest scale
    float zoomSpeed = 0.1f;                // scale change per wheel notch
    float maxZoom = 8;
    float recenterDuration = 0.3f;             // seconds
    float zoomDuration = 0.3f;                 // seconds
    RectTransform* touchZone = nullptr;        // the screen rectangle that accepts fingers
    IGameController* gameController = nullptr; // may be empty: the view still moves, nobody hears

    // Run-time state.
    int imageWidth = 2048; // units at scale 1
    int imageHeight = 2048;
    bool enableTouchListener = true;
    bool startDragForDetectTap = false; // a drag event came since the last press
    bool startDrag = false;
    bool startZoom = false;
    Vector3 startPosition; // screen pixels: the dragging finger in the previous frame
    std::vector<TouchInfo> listActiveTouch;
    Touch touch0;
    Touch touch1;
    int frameDelayProgress = 0;
    bool requestCenterImage = false;
    bool requestZoomToPosition = false;
    float targetScale = 1;
    Vector3 targetPosition;
    float stepMoveX = 0;
    float stepMoveY = 0;
    float stepScale = 0;
    std::function<void()> recenterFinishedCallback;

    void Start() override;
    void Update() override;

    void EnableTouchListener() { enableTouchListener = true; }
    void DisableTouchListener() { enableTouchListener = false; }
    // Animates back to (0, OFFSET_POSITION_Y) at defaultInitScale; the callback runs once at the end.
    void RecenterImage();
    void RecenterImage(std::function<void()> finishedCallback);
    void ResetPosition();
    void ResetToInitialScale();
    // Animates so that the picture's point localPosition (container units) comes to the parent's
    // origin, at scale or the current scale, whichever is larger.
    void ZoomToPosition(Vector3 localPosition, float scale);
    // Clamps the position into the strict bounds (no drag padding) at once.
    void ValidateImagePosition();
    Vector3 ClampDesiredScale(Vector3 desiredScale) const;
    // Tracked fingers that went down inside the touch zone.
    int GetTouchCount() const;

    // One frame of touch handling with the given touches (Update passes the engine's).
    void HandleTouches(const std::vector<Touch>& touches);

    Vector3 GetPosition() const;
    Vector3 GetScale() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    RectTransform* Container() const;
    void SetPosition(Vector3 position);
    void SetScale(Vector3 scale);
    // Screen pixels per parent unit, to turn finger movement into parent units.
    float ParentScreenScale() const;
    // The touch zone's size in the container's parent units (the screen when there is no zone).
    Vector2 TouchZoneSize() const;
    // How far the picture may sit from the centre on each axis at the current scale, plus padding.
    Vector2 DragBounds(float padding) const;
    // Moves the picture back within bounds (each axis, either way) if it is outside them.
    void ClampPosition(Vector2 bounds);
    bool InTouchZone(Vector2 screenPoint) const;
    // Changes the scale to the clamped desired scale keeping the screen point where it is.
    void ZoomAbout(Vector2 screenPoint, Vector3 desiredScale);
    // Keeps the picture within the drag bounds (with padding) after a zoom.
    void ClampToDragBounds();
    void EndPinch();
    void StepRecenter();
    void StepZoomToPosition();
    // Frames an animation of the given seconds takes at the current frame time (at least 1).
    static int AnimationFrames(float seconds);
    // One log line for a run of unusable input; the next run logs again.
    void ReportBadInput(const char* what);
    static bool IsUsable(Vector2 screenPoint);

    TapFilter tapFilter;
    int recenterFramesLeft = 0;
    int zoomFramesLeft = 0;
    long lastTouchFrame = -2; // the frame the touches were last handled
    bool badInputReported = false;
};
