#include "view/FunctionButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"

void FunctionButton::CountFrames() {
    float frame = Time::deltaTime > 0 ? Time::deltaTime : Time::FIXED_STEP;
    // 0.5 s / (1/60 s) is 29.99998 or 30.00002 in floats; rounding noise must not add a frame.
    double frames = std::ceil(static_cast<double>(duration) / frame - 1e-3);
    totalFrameCount = std::isfinite(frames) ? std::max(1, static_cast<int>(std::min(frames, 1e6))) : 1;
}

void FunctionButton::Start() {
    auto* rt = GetRectTransform(gameObject());
    saveInitPosition = rt ? rt->localPosition() : Vector3{};
    CountFrames();
    moveStep = static_cast<float>(distance) / static_cast<float>(totalFrameCount);
    maxPositionY = saveInitPosition.y + static_cast<float>(distance);
}

void FunctionButton::Update() {
    if (!startAnimateDisplay) {
        return;
    }
    auto* rt = GetRectTransform(gameObject());
    if (!rt) {
        startAnimateDisplay = false;
        return;
    }
    Vector3 position = rt->localPosition();
    float next = position.y + moveStep;
    // Reaching the end is arriving: the slide is `totalFrameCount` frames, not one more. The
    // steps' float sum may fall a hair short of the end (more so far from the canvas origin), so
    // the last step counts once it is within a small part of a step.
    if (next >= maxPositionY - moveStep * 0.01f || moveStep <= 0) {
        next = maxPositionY;
        startAnimateDisplay = false;
    }
    position.y = next;
    rt->SetLocalPosition(position);
}

void FunctionButton::HideButton() {
    startAnimateDisplay = false;
    if (auto* rt = GetRectTransform(gameObject())) {
        rt->SetLocalPosition(saveInitPosition);
    }
}

void FunctionButton::UpdateDistance(int d) {
    distance = d;
    if (totalFrameCount <= 0) {
        CountFrames(); // called before the button started
    }
    moveStep = static_cast<float>(d) / static_cast<float>(totalFrameCount);
    auto* rt = GetRectTransform(gameObject());
    maxPositionY = (rt ? rt->localPosition().y : 0) + static_cast<float>(d);
}

void FunctionButton::OnTouchDown() {
    if (auto* animator = GetComponent<Animator>()) {
        animator->Play(PRESS_STATE);
    }
}
