// Builders of the scene overlays: the curtain of scene changes and the main menu's continue
// panel. Build the curtain after the scene's content and before the dialog layer, so the progress
// dialog stays visible over it.
#pragma once

#include <functional>

#include "engine/core/Color.h"

class GameObject;
class PanelBlockTouchController;
class PanelContinueController;

// A scene starts under its curtain and fades it out once it is ready.
enum class CurtainStart { Shown, Hidden };
// The scenes' curtain fade, each way: long enough to read as a fade, short enough not to be waited on.
constexpr float CURTAIN_FADE_SECONDS = 0.1f;

// "PanelBlockTouch": a full-screen cover of the given color.
PanelBlockTouchController* BuildPanelBlockTouch(GameObject& canvasObject,
                                                CurtainStart start = CurtainStart::Shown,
                                                Color color = Color(0.96f, 0.96f, 0.98f, 1));

// "PanelContinueLayer" with "panelBlockTouch" (the dimmed layer; a tap on it cancels) and the
// sliding "PanelContinue" with "btnContinue" and "btnReplay". playGame starts the game with
// GlobalGameState's picked picture (the main menu's AsyncPlayGame).
PanelContinueController* BuildPanelContinue(GameObject& canvasObject, std::function<void()> playGame);
