// Draws materials into render targets: every pass of the material's shader over the whole target,
// split into bands of rows shared by a few worker threads when the target is large enough to pay.
#pragma once

#include <memory>

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"

struct Graphics {
    // A source, when given, becomes the material's "_MainTex" first.
    static void Blit(std::shared_ptr<const Texture2D> source, RenderTexture& target, Material& material);
    static void Blit(RenderTexture& target, const Material& material);

    // Targets below twice this many pixels are drawn on the calling thread; handing out work costs more.
    static constexpr int MIN_PIXELS_PER_THREAD = 1 << 15;
    // More bands than threads, so that a thread the system holds back delays only a small band.
    static constexpr int BANDS_PER_THREAD = 4;
};
