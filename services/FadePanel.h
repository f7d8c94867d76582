// A panel that fades in and out through its canvas group, in a whole number of frames; while it
// is shown it blocks touches and is interactable.
#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;

class FadePanel : public Component {
public:
    float duration = 0.3f;    // seconds of a fade; turned into frames when the panel starts
    int totalFrameCount = -1; // frames of a fade; -1 until the panel starts
    float fadeStep = 0;       // opacity change per frame
    bool requestFadeIn = false;
    bool requestFadeOut = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void FadeIn();
    void FadeOut();
    // At once, without a fade; a running fade goes on from there.
    void ShowPanel();
    void HidePanel();

private:
    void SetShown(bool shown);
    CanvasGroup* group = nullptr;
};
