#include "view/UIZoomImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

float UIZoomImage::OFFSET_POSITION_Y = 0;

namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void UIZoomImage::Start() {
    enableTouchListener = true;
    imageWidth = 2048;
    imageHeight = 2048;
    // The bottom inset in layout units of the phone's reference width, halved towards zero.
    int inset = 0;
    if (Screen::width > 0 && std::isfinite(Screen::safeArea.y)) {
        float layoutInset =
            Screen::safeArea.y * static_cast<float>(REFERENCE_WIDTH) / static_cast<float>(Screen::width);
        inset = static_cast<int>(std::clamp(layoutInset, -1e6f, 1e6f));
    }
    OFFSET_POSITION_Y = static_cast<float>((0 - inset) / 2) - OFFSET_FROM_BUTTON_CONTROL;
}

void UIZoomImage::Update() {
    const std::vector<Touch>& touches = Input::GetTouches();
    // Every frame, whatever runs: a finger that shares a press with the tap spoils it.
    tapFilter.OnFrame(touches);
    if (requestCenterImage) {
        StepRecenter();
    } else if (requestZoomToPosition) {
        StepZoomToPosition();
    } else if (enableTouchListener) {
        HandleTouches(touches);
        return;
    }
    // Fingers keep moving while the view does not look; the next look starts from where they are.
    lastTouchFrame = -2;
}

RectTransform* UIZoomImage::Container() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector3 UIZoomImage::GetPosition() const {
    RectTransform* rt = Container();
    return rt ? rt->localPosition() : Vector3{};
}

Vector3 UIZoomImage::GetScale() const {
    RectTransform* rt = Container();
    return rt ? rt->localScale : Vector3::one();
}

void UIZoomImage::SetPosition(Vector3 position) {
    RectTransform* rt = Container();
    if (!rt)
        return;
    if (!IsFinite(position)) {
        ReportBadInput("a position that is not a number");
        return;
    }
    rt->SetLocalPosition(position);
}

void UIZoomImage::SetScale(Vector3 scale) {
    RectTransform* rt = Container();
    if (!rt)
        return;
    if (!IsFinite(scale)) {
        ReportBadInput("a scale that is not a number");
        return;
    }
    rt->localScale = scale;
}

float UIZoomImage::ParentScreenScale() const {
    RectTransform* rt = Container();
    RectTransform* parent = rt ? rt->parentRect() : nullptr;
    float scale = parent ? parent->LocalToScreen().scale.x : 1.0f;
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

Vector2 UIZoomImage::TouchZoneSize() const {
    float perUnit = ParentScreenScale();
    if (!touchZone)
        return {static_cast<float>(Screen::width) / perUnit, static_cast<float>(Screen::height) / perUnit};
    Rect r = touchZone->GetScreenRect();
    return {r.width / perUnit, r.height / perUnit};
}

Vector2 UIZoomImage::DragBounds(float padding) const {
    float s = GetScale().x;
    Vector2 zone = TouchZoneSize();
    return {std::fabs((zone.x - s * static_cast<float>(imageWidth)) * 0.5f) + padding,
            std::fabs((zone.y - s * static_cast<float>(imageHeight)) * 0.5f) + padding};
}

void UIZoomImage::ClampPosition(Vector2 bounds) {
    Vector3 p = GetPosition();
    Vector3 clamped{std::clamp(p.x, -bounds.x, bounds.x), std::clamp(p.y, -bounds.y, bounds.y), p.z};
    if (clamped.x != p.x || clamped.y != p.y)
        SetPosition(clamped);
}

bool UIZoomImage::InTouchZone(Vector2 screenPoint) const {
    if (!touchZone)
        return true;
    return touchZone->gameObject()->activeInHierarchy() && touchZone->ContainsScreenPoint(screenPoint);
}

bool UIZoomImage::IsUsable(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= MAX_SCREEN_COORDINATE &&
           std::fabs(p.y) <= MAX_SCREEN_COORDINATE;
}

void UIZoomImage::ReportBadInput(const char* what) {
    if (badInputReported)
        return;
    badInputReported = true;
    Log::Error(std::string("UIZoomImage: ignored ") + what);
}

int UIZoomImage::GetTouchCount() const {
    return static_cast<int>(std::count_if(listActiveTouch.begin(), listActiveTouch.end(),
                                          [](const TouchInfo& t) { return t.accepted; }));
}

void UIZoomImage::HandleTouches(const std::vector<Touch>& touches) {
    // After frames without touch handling (an animation, the listener off, the view inactive) the
    // previous finger positions are stale.
    bool resumed = lastTouchFrame == -2 ||
                   (lastTouchFrame != Time::frameCount && lastTouchFrame != Time::frameCount - 1);
    lastTouchFrame = Time::frameCount;

    std::vector<TouchInfo> tracked;
    std::vector<Touch> knownAccepted;
    std::vector<Touch> newAccepted;
    std::vector<int> present; // fingers down this frame, each once
    bool anyDown = false;
    for (const Touch& touch : touches) {
        if (!touch.IsDown())
            continue; // a lifted finger is off the screen, whether or not it was ever seen
        anyDown = true;
        if (!IsUsable(touch.position) || !std::isfinite(touch.deltaPosition.x) ||
            !std::isfinite(touch.deltaPosition.y)) {
            ReportBadInput("a finger outside the screen or not a number");
            continue;
        }
        if (std::find(present.begin(), present.end(), touch.fingerId) != present.end()) {
            ReportBadInput("a finger reported twice in one frame");
            continue;
        }
        present.push_back(touch.fingerId);
        auto known = std::find_if(listActiveTouch.begin(), listActiveTouch.end(),
                                  [&](const TouchInfo& t) { return t.touchID == touch.fingerId; });
        bool accepted = false;
        bool isNew = known == listActiveTouch.end();
        if (isNew) {
            TouchInfo info{touch.fingerId, InTouchZone(touch.position), touch.position};
            accepted = info.accepted;
            tracked.push_back(info);
        } else {
            accepted = known->accepted;
        }
        if (accepted)
            (isNew ? newAccepted : knownAccepted).push_back(touch);
    }
    if (!anyDown)
        badInputReported = false; // a new gesture may log again
    for (const TouchInfo& info : listActiveTouch) {
        if (std::find(present.begin(), present.end(), info.touchID) != present.end())
            tracked.push_back(info);
    }
    std::vector<Touch> accepted = std::move(knownAccepted);
    accepted.insert(accepted.end(), newAccepted.begin(), newAccepted.end());
    if (!accepted.empty())
        touch0 = accepted[0];
    if (accepted.size() > 1)
        touch1 = accepted[1];
    listActiveTouch = std::move(tracked);

    int n = GetTouchCount();
    if (n == 1) {
        if (!startDrag) {
            startDrag = true;
        } else if (!resumed) {
            Vector2 d = touch0.position - Vector2(startPosition);
            if (std::fabs(d.x) >= DRAG_STEP || std::fabs(d.y) >= DRAG_STEP) {
                Vector2 bounds = DragBounds(DRAG_PADDING);
                float bx = bounds.x, by = bounds.y;
                // The picture follows the finger: screen pixels become parent units.
                float perUnit = ParentScreenScale();
                Vector3 p = GetPosition();
                p.x += d.x / perUnit;
                p.y += d.y / perUnit;
                // Only the direction of the move is stopped, so a picture past its bounds can come back.
                if (d.x > 0 && p.x > bx)
                    p.x = bx;
                if (d.x < 0 && p.x < -bx)
                    p.x = -bx;
                if (d.y > 0 && p.y > by)
                    p.y = by;
                if (d.y < 0 && p.y < -by)
                    p.y = -by;
                SetPosition(p);
            }
        }
        startPosition = Vector3(touch0.position.x, touch0.position.y, 0);
        if (startZoom)
            EndPinch();
    } else if (n == 2) {
        startDrag = false;
        Vector2 a = touch0.position;
        Vector2 b = touch1.position;
        Vector2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        float previous = Distance(a - touch0.deltaPosition, b - touch1.deltaPosition);
        float current = Distance(a, b);
        float f = (current - previous) * PINCH_FACTOR;
        if (resumed)
            f = 0; // deltas from before the pause are not this gesture's
        if (std::fabs(f) > PINCH_MIN_FACTOR) {
            if (!startZoom) {
                startZoom = true;
                tapFilter.Spoil();
                if (gameController)
                    gameController->OnStartZoom();
            }
            frameDelayProgress = 0;
            Vector3 scale = GetScale();
            Vector3 desired = scale + scale * f;
            Vector3 clamped = ClampDesiredScale(desired);
            if (!(f > 0 && clamped.x <= scale.x))
                ZoomAbout(m, clamped);
        } else if (startZoom) {
            frameDelayProgress = (frameDelayProgress + 1) % TOTAL_FRAME_DELAY;
            if (frameDelayProgress == 0)
                EndPinch();
        }
    } else {
        if (startDrag) {
            startDrag = false;
            if (gameController)
                gameController->OnEndDrag(GetScale().x);
        }
        if (startZoom)
            EndPinch();
    }
}

void UIZoomImage::EndPinch() {
    startZoom = false;
    if (gameController)
        gameController->OnZoomChanged(GetScale().x);
}

Vector3 UIZoomImage::ClampDesiredScale(Vector3 desiredScale) const {
    Vector3 low{defaultInitScale, defaultInitScale, initialScale.z};
    Vector3 high = initialScale * maxZoom;
    auto clamp = [](float v, float lo, float hi) {
        if (std::isnan(v))
            v = lo; // keeps the view usable whatever arrived
        return std::min(std::max(v, lo), hi);
    };
    return {clamp(desiredScale.x, low.x, high.x), clamp(desiredScale.y, low.y, high.y),
            clamp(desiredScale.z, low.z, high.z)};
}

void UIZoomImage::ZoomAbout(Vector2 screenPoint, Vector3 desiredScale) {
    RectTransform* rt = Container();
    Vector2 q;
    if (!rt || !rt->ScreenPointToLocal(screenPoint, q) || !std::isfinite(q.x) || !std::isfinite(q.y))
        return;
    Vector3 scale = GetScale();
    Vector3 clamped = ClampDesiredScale(desiredScale);
    float delta = clamped.x - scale.x;
    Vector3 position = GetPosition();
    SetScale(clamped);
    SetPosition({position.x - delta * q.x, position.y - delta * q.y, position.z});
    ClampToDragBounds();
}

void UIZoomImage::ClampToDragBounds() {
    ClampPosition(DragBounds(DRAG_PADDING));
}

void UIZoomImage::ValidateImagePosition() {
    ClampPosition(DragBounds(0));
}

int UIZoomImage::AnimationFrames(float seconds) {
    // A hitch or a burst of very short frames must not make the animation last for ages or
    // vanish: the frame time is read within 1/240 s to 1/10 s.
    float frame =
        std::isfinite(Time::deltaTime) ? std::clamp(Time::deltaTime, 1.0f / 240, 0.1f) : Time::FIXED_STEP;
    if (!std::isfinite(seconds) || seconds <= 0)
        return 1;
    // A tiny tolerance so that 0.3 s at 1/60 s is 18 frames, not 19 from rounding noise.
    double frames = std::ceil(static_cast<double>(seconds) / frame - 1e-4);
    return static_cast<int>(std::clamp(frames, 1.0, 100000.0));
}

void UIZoomImage::RecenterImage() {
    int k = AnimationFrames(recenterDuration);
    Vector3 position = GetPosition();
    Vector3 scale = GetScale();
    stepMoveX = position.x / static_cast<float>(k);
    stepMoveY = (position.y - OFFSET_POSITION_Y) / static_cast<float>(k);
    stepScale = (scale.x - defaultInitScale) / static_cast<float>(k);
    recenterFramesLeft = k;
    requestCenterImage = true;
}

void UIZoomImage::RecenterImage(std::function<void()> finishedCallback) {
    recenterFinishedCallback = std::move(finishedCallback);
    RecenterImage();
}

void UIZoomImage::StepRecenter() {
    Vector3 position = GetPosition();
    Vector3 scale = GetScale();
    float x = position.x - stepMoveX;
    if ((stepMoveX > 0 && x < 0) || (stepMoveX < 0 && x > 0))
        x = 0;
    float y = position.y - stepMoveY;
    if ((stepMoveY > 0 && y < OFFSET_POSITION_Y) || (stepMoveY < 0 && y > OFFSET_POSITION_Y))
        y = OFFSET_POSITION_Y;
    float sx = scale.x - stepScale;
    float sy = scale.y - stepScale;
    if (sx < defaultInitScale || sy < defaultInitScale)
        sx = sy = defaultInitScale;
    --recenterFramesLeft;
    bool arrived = Mathf::Approximately(sx, defaultInitScale) && Mathf::Approximately(x, 0) &&
                   Mathf::Approximately(y, OFFSET_POSITION_Y);
    // The last counted frame lands exactly on the resting place, whatever rounding did on the way.
    if (arrived || recenterFramesLeft <= 0) {
        x = 0;
        y = OFFSET_POSITION_Y;
        sx = sy = defaultInitScale;
        arrived = true;
    }
    SetPosition({x, y, position.z});
    SetScale({sx, sy, scale.z});
    if (gameController)
        gameController->OnZoomChanged(sx);
    if (arrived) {
        requestCenterImage = false;
        if (recenterFinishedCallback) {
            // Taken out first: the callback may start another recenter with a new callback.
            auto callback = std::move(recenterFinishedCallback);
            recenterFinishedCallback = nullptr;
            callback();
        }
    }
}

void UIZoomImage::ZoomToPosition(Vector3 localPosition, float scale) {
    if (!IsFinite(localPosition) || !std::isfinite(scale)) {
        ReportBadInput("a zoom target that is not a number");
        return;
    }
    Vector3 current = GetScale();
    // Never zooms out, and never past the largest scale.
    targetScale = std::max(ClampDesiredScale({scale, scale, initialScale.z}).x, current.x);
    targetPosition = localPosition * -targetScale;
    int k = AnimationFrames(zoomDuration);
    Vector3 position = GetPosition();
    stepMoveX = (targetPosition.x - position.x) / static_cast<float>(k);
    stepMoveY = (targetPosition.y - position.y) / static_cast<float>(k);
    stepScale = targetScale > current.x ? (targetScale - current.x) / static_cast<float>(k) : 0;
    zoomFramesLeft = k;
    requestZoomToPosition = true;
}

void UIZoomImage::StepZoomToPosition() {
    auto advance = [](float value, float step, float target) {
        float next = value + step;
        if ((step > 0 && next > target) || (step < 0 && next < target))
            next = target;
        return next;
    };
    Vector3 position = GetPosition();
    Vector3 scale = GetScale();
    float x = advance(position.x, stepMoveX, targetPosition.x);
    float y = advance(position.y, stepMoveY, targetPosition.y);
    float sx = advance(scale.x, stepScale, targetScale);
    float sy = advance(scale.y, stepScale, targetScale);
    if (--zoomFramesLeft <= 0) {
        x = targetPosition.x;
        y = targetPosition.y;
        if (stepScale != 0)
            sx = sy = targetScale;
    }
    SetScale({sx, sy, scale.z});
    SetPosition({x, y, position.z});
    if (gameController)
        gameController->OnZoomChanged(sx);
    if ((sx == targetScale || stepScale == 0) && x == targetPosition.x && y == targetPosition.y)
        requestZoomToPosition = false;
}

void UIZoomImage::ResetPosition() {
    SetPosition({0, OFFSET_POSITION_Y, 0});
    SetScale({defaultInitScale, defaultInitScale, initialScale.z});
}

void UIZoomImage::ResetToInitialScale() {
    SetScale({defaultInitScale, defaultInitScale, initialScale.z});
    SetPosition({0, OFFSET_POSITION_Y, 0});
}

void UIZoomImage::OnPointerDown(PointerEventData& eventData) {
    if (enableTouchListener)
        startDragForDetectTap = false;
    tapFilter.OnPress(eventData.pointerId, Input::GetTouches());
}

void UIZoomImage::OnPointerUp(PointerEventData& eventData) {
    tapFilter.OnRelease(eventData.pointerId);
}

void UIZoomImage::OnDrag(PointerEventData& /*eventData*/) {
    startDragForDetectTap = true;
    tapFilter.Spoil();
}

void UIZoomImage::OnPointerClick(PointerEventData& eventData) {
    bool tap = tapFilter.OnClick(eventData.pointerId);
    if (!gameController || startDragForDetectTap || !tap || eventData.button != PointerButton::Left)
        return;
    if (!IsUsable(eventData.position)) {
        ReportBadInput("a click outside the screen or not a number");
        return;
    }
    gameController->OnClicked(eventData);
}

void UIZoomImage::OnScroll(PointerEventData& eventData) {
    if (!enableTouchListener)
        return;
    requestZoomToPosition = false;
    if (!IsUsable(eventData.position) || !std::isfinite(eventData.scrollDelta.y)) {
        ReportBadInput("a wheel event outside the screen or not a number");
        return;
    }
    float step = eventData.scrollDelta.y * zoomSpeed;
    Vector3 scale = GetScale();
    Vector3 desired = scale + Vector3{step, step, step};
    if (ClampDesiredScale(desired).x != scale.x)
        tapFilter.Spoil();
    ZoomAbout(eventData.position, desired);
    if (gameController)
        gameController->OnZoomChanged(GetScale().x);
}
