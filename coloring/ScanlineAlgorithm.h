// The scanline region fill bounded by a picture's wall set: from a seed pixel it finds the region
// as spans per row. It never writes pixels; FillColorUtil paints the spans.
#pragma once

#include <cstdint>
#include <vector>

#include "coloring/Point.h"
#include "coloring/ScanLineParam.h"
#include "coloring/ScanLineResult.h"
#include "coloring/WallSet.h"

class ScanlineAlgorithm {
public:
    // The region around point (texture pixel, row 0 = bottom) in a picture of imageSize x imageSize
    // (callers pass the texture width; the wall set's own size caps it). A seed outside the picture,
    // or on a row without an entry, gives an empty result.
    static ScanLineResult ScanLineColorRegion(const WallSet& walls, Point point, int imageSize);
    // The same into a result that is reused from call to call, so a tap allocates nothing.
    static void ScanLineColorRegion(const WallSet& walls, Point point, int imageSize, ScanLineResult& result);

private:
    struct Fill;

    static ScanLineParam CreateSeedParam(Point point);
    static void SpreadSeed(Fill& fill, const ScanLineParam& entry);
    static void ScanUp(Fill& fill, const ScanLineParam& entry);
    static void ScanDown(Fill& fill, const ScanLineParam& entry);
    template <ScanDiretion AHEAD> static void Scan(Fill& fill, const ScanLineParam& entry);
    static void DiscoverOneRow(Fill& fill, int row, int a, int b, ScanDiretion direction);
    static int FindFirstValidPixel(const Fill& fill, int row, int a, int b);
    static void PushEntry(Fill& fill, ScanDiretion direction, int row, int a, int b, int column);

    // Work stack, shared by all fills: fills run one at a time on the main thread.
    static std::vector<ScanLineParam> scanLineParams;
    // Columns already in a span, one bitset row per picture row; cleared span by span after each
    // fill, so no fill pays for the whole picture.
    static std::vector<uint64_t> filledBits;
};
