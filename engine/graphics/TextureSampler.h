// Samples a texture on the pixel grid of an output image the way the renderer draws a full-target
// quad: at pixel centres, with the texture's filter and wrap modes, no mipmaps. A texture of the
// output size is read in place; other sizes are resampled one row at a time from precomputed tables.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/graphics/Texture2D.h"

class TextureSampler {
public:
    // A null texture samples as transparent black.
    TextureSampler(const Texture2D* texture, int outputWidth, int outputHeight);

    // Output row y (0 = bottom): outputWidth samples. Points into the texture when no resampling is
    // needed, otherwise into scratch, which must hold outputWidth values. One sampler per thread:
    // bilinear rows keep a working row inside the sampler.
    const Color32* SampleRow(int y, Color32* scratch) const;
    bool ReadsInPlace() const { return inPlace; }

private:
    struct Tap {
        int first;       // texel column or row
        int second;      // its neighbour for bilinear
        uint32_t weight; // of second, 0..256
    };
    Tap MakeTap(int i, int outputSize, int textureSize) const;

    const Texture2D* tex;
    int outW;
    int outH;
    bool inPlace = false;
    bool bilinear = false;
    std::vector<Tap> columns;
    mutable std::vector<uint32_t> rowBlend;
};
