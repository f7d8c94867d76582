#include "engine/graphics/Graphics.h"

#include <algorithm>
#include <cassert>

#include "engine/graphics/BandWorkers.h"

void Graphics::Blit(std::shared_ptr<const Texture2D> source, RenderTexture& target, Material& material) {
    if (source) {
        material.SetTexture("_MainTex", std::move(source));
    }
    Blit(target, static_cast<const Material&>(material));
}

void Graphics::Blit(RenderTexture& target, const Material& material) {
    assert(target.IsCreated() && "Blit into a released render texture");
    if (!material.shader()) {
        // Pooled targets hold old pixels; without a shader the result must still be empty.
        target.Clear(Color32{});
        return;
    }
    const int height = target.height();
    const long pixels = static_cast<long>(target.width()) * height;
    const bool split = pixels >= 2L * MIN_PIXELS_PER_THREAD;
    BandWorkers* workers = split ? &BandWorkers::Instance() : nullptr;
    const int bands = workers ? std::min(height, workers->ThreadCount() * BANDS_PER_THREAD) : 1;

    for (const Shader::Pass& pass : material.shader()->passes()) {
        if (bands <= 1) {
            pass(material, target, 0, height);
            continue;
        }
        workers->Run(bands, [&pass, &material, &target, height, bands](int band) {
            int begin = static_cast<int>(static_cast<long>(height) * band / bands);
            int end = static_cast<int>(static_cast<long>(height) * (band + 1) / bands);
            pass(material, target, begin, end);
        });
    }
}
