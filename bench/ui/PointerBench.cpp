// What the event system costs per pointer event over a canvas holding a long picture list: a
// scroll view of cells, each an image with a button and a label, the shape of the library screen.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"

namespace {

constexpr int COLUMNS = 4;
constexpr float CELL = 250;

// The library screen's shape: a horizontal pager of category pages, each a vertical list of
// cells (an image with a button and a label). The pager shows its last page, so the list under
// the finger comes late in the tree, after the other pages' cells.
struct ListScene {
    static constexpr int PAGES = 4;

    explicit ListScene(int cells) {
        Time::Reset(Time::Clock::Virtual);
        Screen::Reset();
        Screen::SetResolution(1080, 1920);
        Screen::dpi = 160;
        Input::Reset();
        GameObject* root = engine.CreateRoot("Canvas");
        root->AddComponent<Canvas>();
        GameObject* pager = root->CreateChild("Pager");
        UiBuild::Place(pager, {{0, 0}, {0, 0}, {0, 0}, {1080, 1920}});
        auto* pagerScroll = pager->AddComponent<ScrollRect>();
        pagerScroll->vertical = false;
        GameObject* pages = pager->CreateChild("Pages");
        pagerScroll->content =
            UiBuild::Place(pages, {{0, 0}, {0, 0}, {-(PAGES - 1) * 1080.0f, 0}, {PAGES * 1080.0f, 1920}});
        int perPage = cells / PAGES;
        int rows = (perPage + COLUMNS - 1) / COLUMNS;
        for (int p = 0; p < PAGES; ++p) {
            GameObject* list = pages->CreateChild("List" + std::to_string(p));
            UiBuild::Place(list, {{0, 0}, {0, 0}, {p * 1080.0f, 0}, {1080, 1920}});
            list->AddComponent<Image>();
            auto* scroll = list->AddComponent<ScrollRect>();
            scroll->horizontal = false;
            scroll->inertia = false;
            GameObject* content = list->CreateChild("Content");
            scroll->content = UiBuild::Place(content, {{0, 1}, {0, 1}, {0, 0}, {1080, rows * CELL}});
            for (int i = 0; i < perPage; ++i) {
                GameObject* cell = content->CreateChild("Cell" + std::to_string(i));
                UiBuild::Place(cell, {{0, 1},
                                      {0, 1},
                                      {(i % COLUMNS) * CELL + 20, -(i / COLUMNS) * CELL - 20},
                                      {CELL - 40, CELL - 40}});
                cell->AddComponent<Image>();
                cell->AddComponent<Button>();
                GameObject* label = cell->CreateChild("Label");
                UiBuild::Place(label, {{0.5f, 0}, {0.5f, 0}, {0, 10}, {CELL - 60, 40}});
                label->AddComponent<Image>()->raycastTarget = false;
            }
        }
        Canvas::LayoutAll(engine);
    }
    Engine engine;
    EventSystem events{engine};
};

// A finger down on a cell, then moves past the drag threshold back and forth: each event is one
// move of a drag that the list has taken over.
void BM_PointerMoveDuringDrag(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    scene.events.InjectPointerDown(0, {300, 1000});
    scene.events.InjectPointerMove(0, {300, 1040});
    scene.events.Process();
    float y = 1000;
    for (auto _ : state) {
        y = y == 1000 ? 1040 : 1000;
        scene.events.InjectPointerMove(0, {300, y});
        scene.events.Process();
    }
    scene.events.InjectPointerUp(0, {300, y});
    scene.events.Process();
}
BENCHMARK(BM_PointerMoveDuringDrag)->Arg(100)->Arg(500)->Arg(2000);

// A tap on a cell: two raycasts (press and release) and the click.
void BM_PointerTap(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.events.InjectPointerDown(0, {300, 1000});
        scene.events.InjectPointerUp(0, {300, 1000});
        scene.events.Process();
    }
}
BENCHMARK(BM_PointerTap)->Arg(100)->Arg(500)->Arg(2000);

} // namespace
