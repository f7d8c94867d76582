// The picture list over 10,000 records: the layout alone, a whole fill (layout and the first
// screen's cells), and one frame of update and layout while the list scrolls and recycles cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/Time.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "menu/ListLayout.h"
#include "menu/VerticalListViewController.h"

namespace {

constexpr int RECORDS = 10'000;

// Mostly medium pictures, with a large picture, a month header and a pack now and then, as the
// daily and category lists mix them.
std::vector<std::shared_ptr<GameData>> MakeRecords() {
    std::vector<std::shared_ptr<GameData>> records;
    records.reserve(RECORDS);
    for (int i = 0; i < RECORDS; ++i) {
        auto g = std::make_shared<GameData>();
        g->itemID = 1 + i;
        g->itemKind = i % 31 == 0   ? GameData::ITEM_KIND_MONTH
                      : i % 17 == 0 ? GameData::ITEM_KIND_FREE_LARGE
                      : i % 43 == 0 ? GameData::ITEM_KIND_PACK
                                    : GameData::ITEM_KIND_FREE_MEDIUM;
        g->day = i % 28 + 1;
        g->title = "Title";
        records.push_back(g);
    }
    return records;
}

// A phone-sized canvas with a full-screen scroll view whose content carries the list. Records
// have no thumbnail address, so what is timed is the list and the UI, not the network.
struct ListScene {
    Engine engine;
    EventSystem events{engine};
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    VerticalListViewController* list = nullptr;

    ListScene() {
        Time::Reset(Time::Clock::Virtual);
        Screen::Reset();
        Screen::SetResolution(1080, 1920);
        Screen::dpi = 420;
        Input::Reset();
        GameObject* canvasObject = engine.CreateRoot("Canvas");
        canvasObject->AddComponent<Canvas>()->RunLayout();
        GameObject* view = canvasObject->CreateChild("Scroll");
        auto* viewRect = view->AddComponent<RectTransform>();
        viewRect->StretchToParent();
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentObject = view->CreateChild("Content");
        content = contentObject->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        scroll->content = content;
        list = contentObject->AddComponent<VerticalListViewController>();
        list->scrollRect = scroll;
        list->hideColoredSetting = [] { return false; };
        engine.RunFrame();
    }
};

void BM_LayoutPositions(benchmark::State& state) {
    auto records = MakeRecords();
    ListLayoutSettings settings;
    std::vector<ItemPosition> positions;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ListLayout::Compute(records, settings, positions));
    }
}
BENCHMARK(BM_LayoutPositions)->Unit(benchmark::kMillisecond);

// What the main menu pays to show a category: empty the list, lay it out, make the first screen.
void BM_FillList(benchmark::State& state) {
    ListScene scene;
    auto records = MakeRecords();
    for (auto _ : state) {
        scene.list->PrepareListGameData(records, 50);
        state.PauseTiming();
        scene.engine.RunFrame(); // the emptied cells are destroyed at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond);

// One frame while the content moves by `step` units: cells retire, are reused and laid out.
void BM_ScrollFrame(benchmark::State& state) {
    ListScene scene;
    auto records = MakeRecords();
    scene.list->PrepareListGameData(records, 50);
    scene.list->EnableScrollHanlder();
    scene.engine.RunFrame();
    const float step = static_cast<float>(state.range(0));
    const float end = static_cast<float>(scene.list->totalItemHeight - 1920);
    float y = 0;
    for (auto _ : state) {
        y += step;
        if (y > end) {
            y = 0;
        }
        scene.content->anchoredPosition.y = y;
        scene.engine.RunFrame();
    }
    state.counters["cells"] = scene.list->GetCellCount();
}
BENCHMARK(BM_ScrollFrame)->Arg(40)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A fling through pictures whose 450 x 450 thumbnails are in the cache folder: each frame moves the
// content, recycles cells, and makes the textures of the thumbnails the worker has decoded. The
// counters give the frame times at the median and the 99th percentile.
void BM_ScrollFrameWithThumbnails(benchmark::State& state) {
    constexpr int PICTURES = 1'000;
    constexpr int SIDE = 450;
    const auto folder = std::filesystem::temp_directory_path() / ("bench_menu_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Application::persistentDataPath = folder.string();
    std::vector<Color32> pixels(static_cast<size_t>(SIDE) * SIDE);
    std::vector<std::shared_ptr<GameData>> records;
    for (int i = 0; i < PICTURES; ++i) {
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                pixels[static_cast<size_t>(y) * SIDE + x] = {
                    static_cast<uint8_t>(x + i), static_cast<uint8_t>(y), static_cast<uint8_t>(i), 255};
            }
        }
        auto g = std::make_shared<GameData>();
        g->itemID = 1 + i;
        g->itemKind = GameData::ITEM_KIND_FREE_MEDIUM;
        File::WriteAllBytes(File::Combine(folder.string(), g->GetThumbUrl()),
                            ImageCodec::EncodePng(pixels.data(), SIDE, SIDE).value());
        records.push_back(g);
    }
    ListScene scene;
    scene.list->PrepareListGameData(records, 50);
    scene.list->EnableScrollHanlder();
    const float step = static_cast<float>(state.range(0));
    const float end = static_cast<float>(scene.list->totalItemHeight - 1920);
    std::vector<double> frames;
    float y = 0;
    for (auto _ : state) {
        y += step;
        if (y > end) {
            y = 0;
        }
        scene.content->anchoredPosition.y = y;
        auto start = std::chrono::steady_clock::now();
        scene.engine.RunFrame();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // A frame of a 60 Hz display: the worker decodes meanwhile, as it would on a phone.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["p50_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    state.counters["cells"] = scene.list->GetCellCount();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScrollFrameWithThumbnails)->Arg(100)->Arg(400)->Iterations(1500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
