// The rules of a tap on the canvas, without a scene: a tap fills the area with the selected color, or
// clears it when it already has that color; the step can be painted back once; the eyedropper reads a
// pixel. Everything runs on the canvas and its wall set.
#pragma once

#include <optional>

#include "coloring/Point.h"
#include "coloring/WallSet.h"
#include "engine/core/Color.h"
#include "engine/graphics/Texture2D.h"

class CanvasPainter {
public:
    // A recorded tap: what undo paints back at the seed.
    struct Stroke {
        Color undoColor;
        Point seed;
        bool cleared = false; // the area had the selected color and was cleared (no fill sound)
    };

    // Nothing when the tap recorded nothing: outside the canvas, on a line (fewer than two rows), or
    // a picture without a wall set.
    static std::optional<Stroke> Tap(Texture2D& canvas, const WallSet& walls, Color selected, Point p);
    static void Undo(Texture2D& canvas, const WallSet& walls, const Stroke& stroke);
    // The color the eyedropper offers for a pixel, coordinates clamped; an uncolored pixel offers white.
    static Color PickAt(const Texture2D& canvas, Point p);
};
