// Runs a region fill and paints its spans into a texture, one block write per span. The Batch forms
// only change the texture's pixels so a caller can fill many regions and upload once; the plain
// form uploads (applies) at once. Only the rows a fill touched are marked for upload.
#pragma once

#include "coloring/Point.h"
#include "coloring/ScanLineResult.h"
#include "coloring/WallSet.h"
#include "engine/core/Color.h"
#include "engine/graphics/Texture2D.h"

class FillColorUtil {
public:
    // Fills the wall-bounded region at point with targetColor, each span widened by one pixel on
    // either side (within the texture) so the color reaches under the line's anti-aliased edge.
    // Returns the number of rows of the region; 0 when the seed row has no entry.
    static int BatchFillColorExpandWidth(const WallSet& walls, Texture2D& fillTexture, Color targetColor,
                                         Point point);
    static int FillColorExpandWidth(const WallSet& walls, Texture2D& fillTexture, Color targetColor,
                                    Point point);
    // Paints opaque black over exactly the region of key color at point in sourceTexture; color only
    // selects the region.
    static void BatchScanlineColorRegion(const Texture2D& sourceTexture, Texture2D& targetTexture,
                                         Point point, Color color);

    // Writes spans widened by `widen` pixels on either side (clipped to the texture), one block per
    // span, and marks their rows; no upload.
    static void PaintSpans(const ScanLineResult& result, Texture2D& texture, Color32 color, int widen);

    // The spans of the last fill made here; valid until the next one.
    static const ScanLineResult& LastResult() { return lastResult; }

private:
    static void MarkPainted(const ScanLineResult& result, Texture2D& texture);

    static ScanLineResult lastResult;
};
