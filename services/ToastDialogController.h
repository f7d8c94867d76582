// A short message that shows for a given time and goes away by itself. Its time is counted in the
// frames drawn with it, so 2 s at 60 frames a second is exactly 120 frames.
#pragma once

#include <string>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

class Text;
class Animator;

class ToastDialogController : public Component {
public:
    static constexpr float HIDE_SECONDS = 0.5f; // the hide animation; the toast is destroyed after it

    Text* lbTitle = nullptr;
    float maxTextWidth = 860; // layout units; longer lines wrap
    Vector2 padding{56, 34};  // layout units around the text
    void Awake() override;
    void OnDestroy() override;

    // Sets the text, fits the toast around it and sets "DialogState" = 1; after length seconds it
    // sets "DialogState" = 2 and HIDE_SECONDS later destroys the toast.
    void Show(const std::string& message, float length);
    bool IsShowing() const { return phase == Phase::Showing; }

private:
    enum class Phase { Idle, Showing, Hiding };
    void CountFrame();
    void FitToText();

    Phase phase = Phase::Idle;
    int showFrames = 0; // frames drawn with "DialogState" = 1
    int hideFrames = 0;
    int counted = 0; // frames of the current phase so far
    Engine::HookId frameHook = 0;
};
