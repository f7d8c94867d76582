#include "services/ToastDialogController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameRequest.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/DialogManager.h"
#include "services/FrameCount.h"

void ToastDialogController::Awake() {
    // Counted after the late phase, just before the frame is drawn: a toast shown from an update,
    // a routine or a button press in frame N is drawn from frame N on either way.
    frameHook = engine().AddFrameHook(FramePhase::Late, [this] { CountFrame(); });
}

void ToastDialogController::OnDestroy() {
    if (frameHook) {
        engine().RemoveFrameHook(frameHook);
        frameHook = 0;
    }
}

void ToastDialogController::Show(const std::string& message, float length) {
    if (lbTitle) {
        lbTitle->text = message;
    }
    FitToText();
    if (Animator* animator = GetComponent<Animator>()) {
        animator->SetInteger(DialogManager::DIALOG_STATE, DialogManager::DIALOG_STATE_SHOW);
    }
    showFrames = FrameCount(length, Time::deltaTime);
    hideFrames = FrameCount(HIDE_SECONDS, Time::deltaTime);
    counted = 0;
    phase = Phase::Showing;
}

void ToastDialogController::CountFrame() {
    if (phase == Phase::Idle || gameObject()->IsMarkedForDestroy() || !gameObject()->activeInHierarchy()) {
        return;
    }
    ++counted;
    // Counted in frames: the frame loop must not sleep while the toast is up.
    FrameRequest::RequestFrame();
    if (phase == Phase::Showing && counted > showFrames) {
        phase = Phase::Hiding;
        counted = 1;
        if (Animator* animator = GetComponent<Animator>()) {
            animator->SetInteger(DialogManager::DIALOG_STATE, DialogManager::DIALOG_STATE_HIDE);
        }
    }
    if (phase == Phase::Hiding && counted > hideFrames) { // a toast marked for destroying is not drawn
        phase = Phase::Idle;
        GameObject::Destroy(gameObject());
    }
}

void ToastDialogController::FitToText() {
    RectTransform* box = GetComponent<RectTransform>();
    if (!lbTitle || !box) {
        return;
    }
    float width = std::min(lbTitle->preferredWidth(), maxTextWidth);
    float height = lbTitle->GetPreferredHeight(width);
    // Whole multiples of 4 units keep the edges of the sliced background on whole pixels at the
    // usual canvas scales, where the renderer would otherwise leave a hairline between slices.
    auto snap = [](float units) { return std::ceil(units / 4) * 4; };
    box->sizeDelta = {snap(width + 2 * padding.x), snap(height + 2 * padding.y)};
    if (RectTransform* label = lbTitle->rectTransform()) {
        label->anchorMin = {0, 0};
        label->anchorMax = {1, 1};
        label->SetOffsetMin(padding);
        label->SetOffsetMax({-padding.x, -padding.y});
    }
}
