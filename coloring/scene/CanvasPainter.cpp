#include "coloring/scene/CanvasPainter.h"

#include <algorithm>

#include "coloring/FillColorUtil.h"
#include "view/Util.h"

std::optional<CanvasPainter::Stroke> CanvasPainter::Tap(Texture2D& canvas, const WallSet& walls,
                                                        Color selected, Point p) {
    if (p.x < 0 || p.x >= canvas.width() || p.y < 0 || p.y >= canvas.height())
        return std::nullopt;
    Color pixel = canvas.GetPixel(p.x, p.y);
    bool clear = Util::ColorApproximatly(pixel, selected);
    // A fill of fewer than two rows is a tap on the line art, or nothing at all.
    int rows = FillColorUtil::FillColorExpandWidth(walls, canvas, clear ? Color::clear() : selected, p);
    if (rows < 2)
        return std::nullopt;
    return Stroke{clear ? selected : pixel, p, clear};
}

void CanvasPainter::Undo(Texture2D& canvas, const WallSet& walls, const Stroke& stroke) {
    FillColorUtil::FillColorExpandWidth(walls, canvas, stroke.undoColor, stroke.seed);
}

Color CanvasPainter::PickAt(const Texture2D& canvas, Point p) {
    Color c =
        canvas.GetPixel(std::clamp(p.x, 0, canvas.width() - 1), std::clamp(p.y, 0, canvas.height() - 1));
    return c == Color::clear() ? Color::white() : c;
}
