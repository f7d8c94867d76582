// The thumbnail of the coloring scene: sparkle masked by the fill (2048), laid over the fill (2048),
// line art over that (450). Each step is a separate composition, as the scene runs them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "view/CompositionShaders.h"
#include "view/Util.h"

namespace {

constexpr int CANVAS = 2048;
constexpr int THUMB = 450;

// About two thirds of the canvas colored in bands of solid colors, the rest untouched.
std::shared_ptr<Texture2D> MakeFill() {
    auto fill = std::make_shared<Texture2D>(CANVAS, CANVAS);
    for (int y = 0; y < CANVAS; ++y) {
        Color32* row = fill->Row(y);
        for (int x = 0; x < CANVAS; ++x) {
            int band = (x / 97 + y / 131) % 3;
            row[x] = band == 0 ? Color32{}
                               : Color32{static_cast<uint8_t>(band * 90), 120, static_cast<uint8_t>(x), 255};
        }
    }
    return fill;
}

// Scattered glints with soft alpha on transparent ground.
std::shared_ptr<Texture2D> MakeSparkle(int size) {
    auto sparkle = std::make_shared<Texture2D>(size, size);
    sparkle->filterMode = FilterMode::Point;
    sparkle->wrapMode = TextureWrapMode::Clamp;
    std::mt19937 random(7);
    for (int i = 0; i < size * size / 50; ++i) {
        int x = static_cast<int>(random() % size), y = static_cast<int>(random() % size);
        sparkle->Row(y)[x] = {255, 255, 220, static_cast<uint8_t>(64 + random() % 192)};
    }
    return sparkle;
}

// Black lines with anti-aliased edges on transparent ground, filtered bilinearly as the scene loads it.
std::shared_ptr<Texture2D> MakeLineArt() {
    auto lines = std::make_shared<Texture2D>(CANVAS, CANVAS);
    lines->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < CANVAS; ++y) {
        Color32* row = lines->Row(y);
        for (int x = 0; x < CANVAS; ++x) {
            int d = std::min(x % 97, y % 131);
            row[x] = d < 3 ? Color32{0, 0, 0, 255} : d == 3 ? Color32{0, 0, 0, 128} : Color32{};
        }
    }
    return lines;
}

// cold = drop the pooled image buffers after each chain, so every run first-touches fresh memory, as
// the first thumbnail of a run does.
void RunChain(benchmark::State& state, bool cold) {
    auto fill = MakeFill();
    auto sparkle = MakeSparkle(static_cast<int>(state.range(0)));
    auto lineArt = MakeLineArt();
    Material maskedTextureMat(CompositionShaders::MaskedTexture());
    Material combine2ImageV2Mat(CompositionShaders::Combine2ImagesV2());
    Material combine2ImageMat(CompositionShaders::Combine2Images());
    for (auto _ : state) {
        auto masked = Util::MaskedTexture(maskedTextureMat, fill, sparkle, CANVAS);
        auto background = Util::Combine2ImagesSparkle(combine2ImageV2Mat, fill, masked, CANVAS);
        masked.reset();
        auto thumb = Util::Combine2Images(combine2ImageMat, background, lineArt, THUMB);
        background.reset();
        benchmark::DoNotOptimize(thumb->Data());
        if (cold) {
            thumb.reset();
            RenderTexture::DropPooledBuffers();
        }
    }
}

void ThumbnailChain(benchmark::State& state) {
    RunChain(state, false);
}
BENCHMARK(ThumbnailChain)->Arg(2048)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThumbnailChainColdMemory(benchmark::State& state) {
    RunChain(state, true);
}
BENCHMARK(ThumbnailChainColdMemory)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void MaskedSparkle(benchmark::State& state) {
    auto fill = MakeFill();
    auto sparkle = MakeSparkle(CANVAS);
    Material material(CompositionShaders::MaskedTexture());
    for (auto _ : state) {
        auto masked = Util::MaskedTexture(material, fill, sparkle, CANVAS);
        benchmark::DoNotOptimize(masked->Data());
    }
}
BENCHMARK(MaskedSparkle)->Unit(benchmark::kMillisecond)->UseRealTime();

void SparkleOverFill(benchmark::State& state) {
    auto fill = MakeFill();
    Material maskedMat(CompositionShaders::MaskedTexture());
    auto masked = Util::MaskedTexture(maskedMat, fill, MakeSparkle(CANVAS), CANVAS);
    Material material(CompositionShaders::Combine2ImagesV2());
    for (auto _ : state) {
        auto background = Util::Combine2ImagesSparkle(material, fill, masked, CANVAS);
        benchmark::DoNotOptimize(background->Data());
    }
}
BENCHMARK(SparkleOverFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void LineArtThumbnail(benchmark::State& state) {
    auto fill = MakeFill();
    auto lineArt = MakeLineArt();
    Material material(CompositionShaders::Combine2Images());
    for (auto _ : state) {
        auto thumb = Util::Combine2Images(material, fill, lineArt, THUMB);
        benchmark::DoNotOptimize(thumb->Data());
    }
}
BENCHMARK(LineArtThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
