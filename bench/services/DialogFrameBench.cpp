// Frames of a scene while dialogs open and close over it, updated and drawn on the headless
// backend at 540 x 960: opening a dialog must not cost a heavy frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/core/Time.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

struct Scene {
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EventSystem> events;
    GameObject* canvas = nullptr;

    static std::unique_ptr<Scene> Create() {
        BackendConfig config;
        config.width = WIDTH;
        config.height = HEIGHT;
        auto created = HeadlessBackend::Create(config);
        if (!created) {
            std::fprintf(stderr, "%s\n", created.error().c_str());
            return nullptr;
        }
        auto scene = std::make_unique<Scene>();
        scene->backend = std::move(created.value());
        Time::Reset(Time::Clock::Virtual);
        Screen::SetResolution(WIDTH, HEIGHT);
        scene->engine = std::make_unique<Engine>();
        scene->events = std::make_unique<EventSystem>(*scene->engine);
        scene->canvas = scene->engine->CreateRoot("Canvas");
        scene->canvas->AddComponent<RectTransform>();
        scene->canvas->AddComponent<Canvas>();
        scene->canvas->AddComponent<CanvasScaler>();
        GameObject* background = scene->canvas->CreateChild("Background");
        background->AddComponent<RectTransform>()->StretchToParent();
        background->AddComponent<Image>()->color = Color(0.93f, 0.93f, 0.95f, 1);
        BuildDialogLayer(*scene->canvas);
        return scene;
    }

    void Frame() {
        engine->RunFrame();
        backend->BeginDraw();
        Canvas::DrawAll(*engine, backend->GetUiRenderer());
        backend->EndDraw();
        backend->Present();
    }
};

// The same scene with no dialog, for comparison.
void BM_FrameWithoutDialog(benchmark::State& state) {
    auto scene = Scene::Create();
    if (!scene) {
        state.SkipWithError("no headless backend");
        return;
    }
    for (auto _ : state)
        scene->Frame();
}
BENCHMARK(BM_FrameWithoutDialog)->Unit(benchmark::kMicrosecond);

// A frame with the rate-us dialog fully shown: what every frame costs while it is up.
void BM_FrameWithARateUsDialogUp(benchmark::State& state) {
    auto scene = Scene::Create();
    if (!scene) {
        state.SkipWithError("no headless backend");
        return;
    }
    DialogManager::ShowRateUsDialog("https://store.example/app");
    for (int i = 0; i < 30; ++i)
        scene->Frame();
    for (auto _ : state)
        scene->Frame();
}
BENCHMARK(BM_FrameWithARateUsDialogUp)->Unit(benchmark::kMicrosecond);

// Every 40th frame opens the error dialog or a rate-us copy (made from its template), the 20th
// after closes it again; the time is per frame, opening frames included.
void BM_FramesWithDialogsOpeningAndClosing(benchmark::State& state) {
    auto scene = Scene::Create();
    if (!scene) {
        state.SkipWithError("no headless backend");
        return;
    }
    long frame = 0;
    for (auto _ : state) {
        switch (frame % 80) {
        case 0:
            DialogManager::ShowErrorDialog(
                "Oops... LOAD GAME DATA ERROR\nPlease check your internet connection and retry", "Retry",
                [] {});
            break;
        case 20:
            DialogManager::CloseErrorDialog();
            break;
        case 40:
            DialogManager::ShowRateUsDialog("https://store.example/app");
            break;
        case 60:
            DialogManager::HandleBack();
            break;
        }
        scene->Frame();
        ++frame;
    }
}
BENCHMARK(BM_FramesWithDialogsOpeningAndClosing)->Unit(benchmark::kMicrosecond);

// The frame in which a dialog opens, alone.
void BM_FrameThatOpensARateUsDialog(benchmark::State& state) {
    auto scene = Scene::Create();
    if (!scene) {
        state.SkipWithError("no headless backend");
        return;
    }
    for (auto _ : state) {
        DialogManager::ShowRateUsDialog("https://store.example/app");
        scene->Frame();
        state.PauseTiming();
        DialogManager::HandleBack();
        for (int i = 0; i < 30; ++i)
            scene->Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameThatOpensARateUsDialog)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
