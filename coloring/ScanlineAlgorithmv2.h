// The scanline region fill bounded by color: the region is the 8-connected area of pixels whose
// color equals a key color in a region texture. It never writes pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "coloring/Point.h"
#include "coloring/ScanLineParam.h"
#include "coloring/ScanLineResult.h"
#include "engine/core/Color32.h"
#include "engine/graphics/Texture2D.h"

class ScanlineAlgorithmv2 {
public:
    // The region of key color around point (texture pixel, row 0 = bottom). The seed pixel itself
    // is not tested; a seed outside the texture gives an empty result.
    static ScanLineResult ScanLineColorRegion(const Texture2D& inputTexture, Point point, Color32 color);
    static void ScanLineColorRegion(const Texture2D& inputTexture, Point point, Color32 color,
                                    ScanLineResult& result);

private:
    struct Fill;

    static ScanLineParam CreateSeedParam(Point point, Color32 color);
    static void SpreadSeed(Fill& fill, const ScanLineParam& entry);
    static void ScanUp(Fill& fill, const ScanLineParam& entry);
    static void ScanDown(Fill& fill, const ScanLineParam& entry);
    template <ScanDiretion AHEAD> static void Scan(Fill& fill, const ScanLineParam& entry);
    static std::optional<ScanLineParam> DiscoverOneRow(Fill& fill, int row, int a, int b,
                                                       ScanDiretion direction, ScanRearDirection rear);
    // DiscoverOneRow on the single pixel c, made only when c lies inside the texture.
    static void Probe(Fill& fill, int row, int c, ScanDiretion direction, ScanRearDirection rear);
    static int FindFirstValidPixel(const Texture2D& texture, Color32 key, int row, int a, int b);
    static int FindLeftValidPixel(const Texture2D& texture, Color32 key, int row, int x);
    static int FindRightValidPixel(const Texture2D& texture, Color32 key, int row, int x);

    static std::vector<ScanLineParam> scanLineParams;
    static std::vector<uint64_t> filledBits;
};
