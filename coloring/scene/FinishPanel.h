// The finish screen's look: the panel with "Well done!", the five function buttons that slide up one
// pair after another, and the celebration. It holds no state of its own: the controller hands it the
// scene objects it was given, so its steps can be tried on a handful of objects without a scene.
#pragma once

#include "engine/routine/Routine.h"

class FadePanel;
class FunctionButton;
class GameObject;
class RectTransform;

class FinishPanel {
public:
    struct Parts {
        GameObject* panel = nullptr;       // pnlControlFinishedGame
        FadePanel* message = nullptr;      // pnlMessage
        GameObject* moreButtons = nullptr; // panelMoreButton
        GameObject* blockTouch = nullptr;  // panelFinishedBlockTouch
        RectTransform* anchor = nullptr;   // where the buttons come to rest
        GameObject* confetti = nullptr;    // confettiEffect, when set
        // In slide order: the replay button, then Share and Next, then Save and Restart.
        FunctionButton* replay = nullptr;
        FunctionButton* share = nullptr;
        FunctionButton* next = nullptr;
        FunctionButton* save = nullptr;
        FunctionButton* restart = nullptr;
    };

    explicit FinishPanel(const Parts& parts) : parts(parts) {}
    const Parts& GetParts() const { return parts; }

    // Sets how far the buttons slide (from where they wait to the anchor) and puts the message above it.
    void Layout() const;
    // Opaque, taking touches, the message fading in, the celebration on; the buttons are AnimateButtons'.
    void Show() const;
    // The buttons and the touch blocker, hidden while a save or share works.
    void ShowControls(bool shown) const;
    // Replay: the buttons slide away, the message and the celebration go.
    void Hide() const;
    // Its own copy of the parts: the routine outlives the panel value that started it.
    static Routine AnimateButtons(Parts parts);

private:
    Parts parts;
};
