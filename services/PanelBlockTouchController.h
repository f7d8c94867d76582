// The full-screen curtain of scene changes: it blocks touches from the moment it starts to fade in
// (covering a scene being left: no second scene change can start) and lets them through again from
// the moment it starts to fade out (revealing a scene that is ready). One per scene, reached
// through `instance`.
#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;

class PanelBlockTouchController : public Component {
public:
    static inline PanelBlockTouchController* instance = nullptr;

    float fadeDuration = 0.3f;  // seconds of a fade; callers that change scene wait this long too
    int fadeFrameCount = 0;     // frames of a fade, from the frame time when the curtain starts
    float fadeSpeed = 0;        // opacity change per frame
    float countedFrameTime = 0; // the frame time fadeFrameCount was counted from
    bool requestFadeIn = false;
    bool requestFadeOut = false;

    void Awake() override;
    void Start() override;
    // The fade steps after the frame's updates and routines, so a fade asked for in a frame (a
    // routine that has just built the screen under it) shows its first step in that frame's drawing.
    void LateUpdate() override;
    void OnDestroy() override;

    // On the scene's curtain; without one they log and do nothing.
    static void AnimateFadeIn();
    static void AnimateFadeOut();
    // Whether the scene's curtain stands opaque, its fade in over (true without a curtain).
    static bool HasFadedIn();
    // Whether it is opaque by this frame's drawing: faded in, or one step from it, which the curtain
    // takes after the frame's routines. A routine that changes scene once this holds starts the next
    // scene under an opaque curtain without standing still a frame more; waiting for it is waiting
    // for the whole fade, however long the frames take.
    static bool FadesInThisFrame();
    void BlockInteract(bool enable);
    bool IsBlocking() const;

private:
    float Step() const;

    CanvasGroup* group = nullptr;
};
