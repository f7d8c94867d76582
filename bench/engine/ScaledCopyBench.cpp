// The zoomed picture's layers drawn into a 3840 x 2160 frame by ScaledCopy: the line art (linear)
// and the colored layer (nearest), 1.9 x (about the window bench's zoom) and 8 x, on one thread and
// shared with the workers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/graphics/BandWorkers.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/sdl/ScaledCopy.h"

namespace {

constexpr int SIDE = 2048, W = 3840, H = 2160;

// Rings of black strokes, anti-aliased, on clear (about a seventh of the texels not clear, like a
// picture's line art); the colored layer has every fourth ring's inside filled too.
Texture2D Layer(bool filled) {
    Texture2D t(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            float r = std::hypot(static_cast<float>(x - SIDE / 2), static_cast<float>(y - SIDE / 2));
            float edge = std::fabs(std::fmod(r, 64.0f) - 32.0f);
            auto alpha = static_cast<uint8_t>(std::clamp((5.0f - edge) * 64.0f, 0.0f, 255.0f));
            bool fill = filled && static_cast<int>(r / 64) % 4 == 0;
            t.Row(y)[x] = alpha > 0 ? Color32{0, 0, 0, alpha}
                          : fill    ? Color32{40, 200, 90, 255}
                                    : Color32{0, 0, 0, 0};
        }
    }
    return t;
}

void Draw(benchmark::State& state, ScaledCopy::Filter filter, bool shared) {
    static const Texture2D lineArt = Layer(false), colored = Layer(true);
    const Texture2D& layer = filter == ScaledCopy::Filter::Linear ? lineArt : colored;
    std::vector<uint32_t> frame(static_cast<size_t>(W) * H, 0xfff4f4f8);
    // Tenths of a pixel a texel.
    const double zoom = static_cast<double>(state.range(0)) / 10;
    const SDL_Rect source{10, 20, static_cast<int>(W / zoom) + 2, static_cast<int>(H / zoom) + 2};
    const SDL_Rect box{-1, -1, static_cast<int>(source.w * zoom), static_cast<int>(source.h * zoom)};
    for (auto _ : state) {
        ScaledCopy::Draw({layer.Data(), SIDE, SIDE}, source, {frame.data(), W, W, H}, box, {0, 0, W, H},
                         filter, true, shared ? &BandWorkers::Instance() : nullptr);
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(W) * H * static_cast<double>(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(Draw, nearest_one_thread, ScaledCopy::Filter::Nearest, false)
    ->Arg(19)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, linear_one_thread, ScaledCopy::Filter::Linear, false)
    ->Arg(19)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, nearest_shared, ScaledCopy::Filter::Nearest, true)
    ->Arg(19)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Draw, linear_shared, ScaledCopy::Filter::Linear, true)
    ->Arg(19)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
