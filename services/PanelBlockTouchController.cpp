#include "services/PanelBlockTouchController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "services/FrameCount.h"

namespace {
constexpr float ARRIVED = 1e-4f; // see FadePanel: rounding short of the end counts as the end

PanelBlockTouchController* SceneCurtain() {
    if (!PanelBlockTouchController::instance) {
        Log::Error("PanelBlockTouchController: this scene has no curtain");
    }
    return PanelBlockTouchController::instance;
}
} // namespace

void PanelBlockTouchController::Awake() {
    instance = this;
    group = GetComponent<CanvasGroup>();
    if (!group) {
        group = gameObject()->AddComponent<CanvasGroup>();
    }
}

void PanelBlockTouchController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PanelBlockTouchController::Start() {
    fadeFrameCount = FrameCount(fadeDuration, Time::deltaTime);
    fadeSpeed = 1.0f / static_cast<float>(fadeFrameCount);
}

void PanelBlockTouchController::Update() {
    if (requestFadeIn) {
        group->alpha += fadeSpeed;
        if (group->alpha >= 1 - ARRIVED) {
            group->alpha = 1;
            requestFadeIn = false;
        }
    } else if (requestFadeOut) {
        group->alpha -= fadeSpeed;
        if (group->alpha <= ARRIVED) {
            group->alpha = 0;
            requestFadeOut = false;
            BlockInteract(false);
        }
    }
}

void PanelBlockTouchController::AnimateFadeIn() {
    if (PanelBlockTouchController* curtain = SceneCurtain()) {
        curtain->BlockInteract(true);
        curtain->requestFadeIn = true;
        curtain->requestFadeOut = false;
    }
}

void PanelBlockTouchController::AnimateFadeOut() {
    if (PanelBlockTouchController* curtain = SceneCurtain()) {
        curtain->requestFadeOut = true;
        curtain->requestFadeIn = false;
    }
}

void PanelBlockTouchController::BlockInteract(bool enable) {
    group->blocksRaycasts = enable;
    group->interactable = enable;
}

bool PanelBlockTouchController::IsBlocking() const {
    return group->blocksRaycasts;
}
