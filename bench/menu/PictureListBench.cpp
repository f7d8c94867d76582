// The picture list over 10,000 records: the layout alone, a whole fill (layout and the first
// screen's cells), and one frame of update and layout while the list scrolls and recycles cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Screen.h"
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

} // namespace

BENCHMARK_MAIN();
