#include "services/PanelBlockTouchController.h"

#include <algorithm>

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
    countedFrameTime = Time::deltaTime;
}

float PanelBlockTouchController::Step() const {
    // A frame clearly slower than the one the fade was counted from (a software renderer drawing a
    // scene's first frames) moves it by its share of the duration: the fade keeps its length in
    // seconds instead of stretching with the frames. At most two steps' worth, so one long frame (a
    // scene's first drawing) is not a jump that leaves nothing of the fade to see.
    if (fadeDuration > 0 && Time::deltaTime > countedFrameTime * 1.25f) {
        return std::clamp(Time::deltaTime / fadeDuration, fadeSpeed, 2 * fadeSpeed);
    }
    return fadeSpeed;
}

void PanelBlockTouchController::LateUpdate() {
    if (requestFadeIn) {
        group->alpha += Step();
        if (group->alpha >= 1 - ARRIVED) {
            group->alpha = 1;
            requestFadeIn = false;
        }
    } else if (requestFadeOut) {
        group->alpha -= Step();
        if (group->alpha <= ARRIVED) {
            group->alpha = 0;
            requestFadeOut = false;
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
        // A fade out reveals a scene that is ready: it takes taps from the first step, or a tap
        // the moment the screen shows would be lost under the fading curtain.
        curtain->BlockInteract(false);
        curtain->requestFadeOut = true;
        curtain->requestFadeIn = false;
    }
}

bool PanelBlockTouchController::HasFadedIn() {
    return !instance || (!instance->requestFadeIn && instance->group->alpha >= 1);
}

bool PanelBlockTouchController::FadesInThisFrame() {
    if (HasFadedIn()) {
        return true;
    }
    return instance->requestFadeIn && instance->group->alpha + instance->Step() >= 1 - ARRIVED;
}

void PanelBlockTouchController::BlockInteract(bool enable) {
    group->blocksRaycasts = enable;
    group->interactable = enable;
}

bool PanelBlockTouchController::IsBlocking() const {
    return group->blocksRaycasts;
}
