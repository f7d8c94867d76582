#include "engine/graphics/Graphics.h"

#include <algorithm>
#include <cassert>
#include <thread>
#include <vector>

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
    int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int bands =
        static_cast<int>(std::clamp(pixels / MIN_PIXELS_PER_THREAD, 1L, static_cast<long>(MAX_THREADS)));
    bands = std::min({bands, hardware, height});

    for (const Shader::Pass& pass : material.shader()->passes()) {
        if (bands <= 1) {
            pass(material, target, 0, height);
            continue;
        }
        std::vector<std::thread> workers;
        workers.reserve(bands - 1);
        for (int band = 1; band < bands; ++band) {
            int begin = static_cast<int>(static_cast<long>(height) * band / bands);
            int end = static_cast<int>(static_cast<long>(height) * (band + 1) / bands);
            workers.emplace_back(
                [&pass, &material, &target, begin, end] { pass(material, target, begin, end); });
        }
        pass(material, target, 0, static_cast<int>(height / bands));
        for (std::thread& worker : workers) {
            worker.join();
        }
    }
}
