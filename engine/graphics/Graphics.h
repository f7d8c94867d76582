// Draws materials into render targets: every pass of the material's shader over the whole target,
// split into bands of rows on several threads when the target is large enough for that to pay.
#pragma once

#include <memory>

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"

struct Graphics {
    // A source, when given, becomes the material's "_MainTex" first.
    static void Blit(std::shared_ptr<const Texture2D> source, RenderTexture& target, Material& material);
    static void Blit(RenderTexture& target, const Material& material);

    // Bands smaller than this many pixels run on the calling thread; starting a thread costs more.
    static constexpr int MIN_PIXELS_PER_THREAD = 1 << 15;
    static constexpr int MAX_THREADS = 8;
};
