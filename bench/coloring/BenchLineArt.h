// A generated line-art picture for the benchmarks: anti-aliased strokes of rings cut by chords,
// scattered open strokes on the ground, one large ring near 50,000 px inside and one tiny ring.
// (The content pipeline's LineArt loads drawings; this one only makes test pictures.)
#pragma once

#include <cstdint>
#include <vector>

class BenchLineArt {
public:
    // Stroke coverage per pixel (0..255), row 0 = bottom, size x size.
    static std::vector<uint8_t> Generate(int size, uint32_t seed);
    // Centers of the two designated rings (texture pixels).
    static void MarkedRings(int size, int& mediumX, int& mediumY, int& smallX, int& smallY);
};
