// Window pixels have their origin at the top-left with y down; the widgets' screen has it at the
// bottom-left with y up. Every conversion between the two goes through here, so input, drawing,
// scripts and tree dumps agree on one flip.
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

struct WindowCoordinates {
    // The same line counted from the other edge; the flip is its own inverse.
    static float FlipY(float y, float frameHeight) { return frameHeight - y; }
    static Vector2 ToScreen(Vector2 window, float frameHeight) {
        return {window.x, FlipY(window.y, frameHeight)};
    }
    static Vector2 ToWindow(Vector2 screen, float frameHeight) {
        return {screen.x, FlipY(screen.y, frameHeight)};
    }
    // A screen rectangle as the window sees it: x, y is its top-left corner.
    static Rect ToWindow(Rect screen, float frameHeight) {
        return {screen.x, FlipY(screen.yMax(), frameHeight), screen.width, screen.height};
    }
    // Pixel rows of an image: row r from the top is row height - 1 - r from the bottom.
    static int FlipRow(int row, int height) { return height - 1 - row; }
};
