// The coloring screen's finish panel: the "Well done!" message with the hashtag button and the
// five buttons that slide up (Replay, Share, Save, Restart, Next), hidden until Done.
#pragma once

class GameController;
class GameObject;
class RectTransform;

// The two bottom panels the scene's layout places (upright at the bottom, in landscape beside
// the picture); both are one size, so the slide measured between them holds wherever they are.
struct FinishPanelViews {
    static constexpr float WIDTH = 1080;      // canvas units
    static constexpr float CONTENT_TOP = 440; // canvas units: the message card's top edge
    RectTransform* content = nullptr;         // "pnlFinishedContent": the message
    RectTransform* buttons = nullptr;         // "panelMoreButton"
};

// Builds "pnlControlFinishedGame" as the last child of root and wires it to the controller.
FinishPanelViews BuildFinishPanel(GameObject* root, GameController* controller);
