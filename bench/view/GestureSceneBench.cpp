// Frames of the zoom view's test scene on the headless backend at 540 x 960: the 2048 picture
// updating and drawing at rest, zoomed in, and while two fingers pinch it in and out. Each frame
// (input, update, layout, draw) is timed with a steady clock; the counters give the median, the
// 99th percentile and the largest frame in milliseconds.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Time.h"
#include "engine/host/AppHost.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFind.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "view/GestureTestScene.h"
#include "view/PalettePanelBuilder.h"
#include "view/UIZoomImage.h"

namespace {

struct Scene {
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppHost> host;
    UIZoomImage* zoom = nullptr;

    bool Open() {
#ifdef __GLIBC__
        // As the app sets it in main(): the renderer's temporary images stay on the heap.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
        auto created = HeadlessBackend::Create({540, 960});
        if (!created)
            return false;
        backend = std::move(created.value());
        Screen::Reset();
        Input::Reset();
        engine = std::make_unique<Engine>();
        host = std::make_unique<AppHost>(*engine, *backend);
        Time::Reset(Time::Clock::Virtual);
        BuildGestureTestScene(*engine);
        engine->RunFrames(3);
        GameObject* object = UiFind::FindObject(*engine, "uiZoomImage");
        zoom = object ? object->GetComponent<UIZoomImage>() : nullptr;
        return zoom != nullptr;
    }
    ~Scene() {
        host.reset();
        engine.reset();
        backend.reset();
    }
};

void ReportFrames(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

// Not inlined, so a profiler can collect exactly the timed frames (callgrind --toggle-collect).
[[gnu::noinline]] double TimeFrame(Engine& engine) {
    auto start = std::chrono::steady_clock::now();
    engine.RunFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One frame of the scene, the picture resting (arg 50: scale 0.5) or zoomed (arg = scale x 100).
void GestureSceneFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.Open()) {
        state.SkipWithError("no headless backend");
        return;
    }
    float scale = static_cast<float>(state.range(0)) / 100;
    scene.zoom->ResetPosition();
    scene.zoom->ZoomToPosition({300, -200, 0}, scale);
    scene.engine->RunFrames(30);
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(TimeFrame(*scene.engine));
    ReportFrames(state, ms);
}
BENCHMARK(GestureSceneFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->UseRealTime();

// The palette over the bottom of the screen and the rate-us dialog open above everything, as the
// coloring scene may show them over the picture.
void AddPaletteAndDialog(Scene& scene) {
    GameObject* canvas = UiFind::FindObject(*scene.engine, "Canvas");
    PalettePanel palette = BuildPalettePanel(canvas, {1080, 300, 0});
    AddPaletteButtons(palette, [](Color) {});
    BuildDialogLayer(*canvas);
    DialogManager::ShowRateUsDialog("https://store.example/app");
    scene.engine->RunFrames(60);
}

// The frame the coloring scene budgets for: the picture at rest with the palette and the dialog.
void GestureSceneWithPaletteAndDialog(benchmark::State& state) {
    Scene scene;
    if (!scene.Open()) {
        state.SkipWithError("no headless backend");
        return;
    }
    AddPaletteAndDialog(scene);
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(TimeFrame(*scene.engine));
    ReportFrames(state, ms);
}
BENCHMARK(GestureSceneWithPaletteAndDialog)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two fingers spreading and closing about a point off the centre, from the resting scale to the
// largest and back, one frame per iteration. Arg 1: with the palette and the dialog drawn over it.
void PinchZoomFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.Open()) {
        state.SkipWithError("no headless backend");
        return;
    }
    const bool covered = state.range(0) != 0;
    if (covered)
        AddPaletteAndDialog(scene);
    EventSystem& events = scene.host->GetEventSystem();
    const Vector2 centre{200, 600}; // screen pixels, origin bottom-left
    float half = 20;
    float speed = 16; // pixels per frame each finger: a factor of 0.032 per frame, 0.5 to 3.4 and back
    events.InjectPointerDown(1, {centre.x - half, centre.y});
    events.InjectPointerDown(2, {centre.x + half, centre.y});
    scene.engine->RunFrame();
    std::vector<double> ms;
    for (auto _ : state) {
        half += speed;
        if (half > 1000 || half < 20)
            speed = -speed;
        events.InjectPointerMove(1, {centre.x - half, centre.y});
        events.InjectPointerMove(2, {centre.x + half, centre.y});
        ms.push_back(TimeFrame(*scene.engine));
    }
    ReportFrames(state, ms);
    state.counters["end_scale"] = scene.zoom->GetScale().x;
}
BENCHMARK(PinchZoomFrame)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
