// A finish-screen button that slides up into view by `distance` over `duration`, counted in frames
// so it ends exactly on its target whatever the frame rate.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class FunctionButton : public Component {
public:
    // The name of the press effect's state on the button's animator.
    static constexpr const char* PRESS_STATE = "FunctionButton";

    int distance = 0;      // parent units the button rises; a scene setting
    float duration = 0.5f; // seconds of the slide; a scene setting

    Vector3 saveInitPosition;         // local position at start, where HideButton returns it
    bool startAnimateDisplay = false; // sliding while set; the finish screen may set it directly
    int totalFrameCount = -1;         // frames of the slide, from the frame time at start
    float moveStep = 0;               // parent units per frame
    float maxPositionY = 0;           // local y where the slide ends

    void Start() override;
    void Update() override;

    void AnimateDisplay() { startAnimateDisplay = true; }
    // Stops any slide and puts the button back where it started.
    void HideButton();
    // A new slide length measured from the current position (the layout is known after a frame).
    void UpdateDistance(int d);
    // The press effect.
    void OnTouchDown();

private:
    void CountFrames();
};
