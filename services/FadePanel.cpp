#include "services/FadePanel.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "services/FrameCount.h"

namespace {
// Sums of 1/k fall short of 1 by rounding; this much short counts as arrived.
constexpr float ARRIVED = 1e-4f;
} // namespace

void FadePanel::Awake() {
    group = GetComponent<CanvasGroup>();
    if (!group) {
        group = gameObject()->AddComponent<CanvasGroup>();
    }
}

void FadePanel::Start() {
    totalFrameCount = FrameCount(duration, Time::deltaTime);
    fadeStep = 1.0f / static_cast<float>(totalFrameCount);
}

void FadePanel::Update() {
    if (requestFadeIn) {
        group->alpha += fadeStep;
        if (group->alpha >= 1 - ARRIVED) {
            requestFadeIn = false;
            SetShown(true);
        }
    } else if (requestFadeOut) {
        group->alpha -= fadeStep;
        if (group->alpha <= ARRIVED) {
            requestFadeOut = false;
            SetShown(false);
        }
    }
}

void FadePanel::FadeIn() {
    requestFadeIn = true;
    requestFadeOut = false;
}

void FadePanel::FadeOut() {
    requestFadeOut = true;
    requestFadeIn = false;
}

void FadePanel::ShowPanel() {
    SetShown(true);
}

void FadePanel::HidePanel() {
    SetShown(false);
}

void FadePanel::SetShown(bool shown) {
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}
