#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/host/AppHost.h"
#include "engine/platform/sdl/HeadlessBackend.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CursorArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {

// A 100 x 100 frame; buttons placed by their bottom-left corner in screen pixels.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        auto created = HeadlessBackend::Create({100, 100});
        ASSERT_TRUE(created) << created.error();
        backend = std::move(created.value());
        engine = std::make_unique<Engine>();
        host = std::make_unique<AppHost>(*engine, *backend);
        root = engine->CreateRoot("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
    }
    GameObject* Place(GameObject* parent, const std::string& name, Rect r, bool button = true) {
        GameObject* o = parent->CreateChild(name);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        o->AddComponent<Image>();
        if (button)
            o->AddComponent<Button>();
        return o;
    }
    // The script's failure, or "" when it passed.
    std::string Play(const std::string& text) {
        auto script = AutomationScript::Parse(text);
        EXPECT_TRUE(script) << script.error();
        host->SetAutomation(
            std::make_unique<AutomationRunner>(*engine, *backend, std::move(script.value()),
                                               std::string(TINTARA_BINARY_DIR) + "/layout_check_test"));
        host->Run();
        return host->GetAutomation()->GetFailure();
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppHost> host;
    GameObject* root = nullptr;
};

TEST_F(Layout, ASoundLayoutPasses) {
    Place(root, "Left", {0, 0, 50, 40});
    Place(root, "Right", {50, 0, 50, 40}); // sharing an edge is not lying under
    GameObject* card = Place(root, "Card", {0, 50, 100, 50});
    Place(card, "Heart", {5, 5, 10, 10});     // a button on a card is part of it
    Place(root, "Panel", {0, -200, 100, 60}); // wholly below the window, waiting to slide in
    // A list: its cells are cut by its mask and by the window's edge, as scrolling shows them.
    GameObject* list = Place(root, "List", {0, 40, 100, 10}, false);
    list->AddComponent<RectMask2D>();
    Place(list, "HalfCell", {-20, -5, 40, 20});
    EXPECT_EQ(Play("layout-check\n"), "");
}

TEST_F(Layout, AButtonCutByTheWindowOrUnderAnotherFails) {
    Place(root, "Cut", {80, 0, 40, 20});
    Place(root, "Below", {0, 50, 40, 40});
    Place(root, "Above", {20, 60, 40, 40}); // later: drawn over Below and takes its taps there
    std::string failure = Play("layout-check\n");
    EXPECT_NE(failure.find("Cut lies partly outside the window"), std::string::npos) << failure;
    EXPECT_NE(failure.find("Below lies under Above"), std::string::npos) << failure;
}

// A page over the screen hides the buttons it covers: its own buttons over them are no fault, but a
// button it leaves partly in view is.
TEST_F(Layout, AButtonAPageHidesEverywhereIsOutOfPlay) {
    Place(root, "Inside", {10, 10, 30, 30});
    Place(root, "Edge", {60, 10, 30, 30});
    GameObject* page = Place(root, "Page", {0, 0, 75, 100}, false); // takes taps, no button
    Place(page, "Close", {5, 5, 80, 20});
    std::string failure = Play("layout-check\n");
    EXPECT_EQ(failure.find("Inside lies under"), std::string::npos) << failure;
    EXPECT_NE(failure.find("Edge lies under Close"), std::string::npos) << failure;
}

TEST_F(Layout, ResizeChangesTheFrameAndTheScreenAtOnce) {
    Place(root, "Wide", {0, 0, 150, 20}); // cut by the 100-pixel frame, whole in the wider one
    EXPECT_EQ(Play("resize 200 80\nframes 1\nlayout-check\n"), "");
    EXPECT_EQ(backend->GetWidth(), 200);
    EXPECT_EQ(Screen::width, 200);
    EXPECT_EQ(Screen::height, 80);
    for (const char* bad : {"resize 10 80", "resize 100 9000", "resize 100.5 80", "resize 100"}) {
        auto parsed = AutomationScript::Parse(bad);
        EXPECT_FALSE(parsed) << bad;
    }
}

TEST_F(Layout, TheButtonUnderTheMouseIsHovered) {
    Button* left = Place(root, "Left", {0, 0, 50, 50})->GetComponent<Button>();
    Button* right = Place(root, "Right", {50, 0, 50, 50})->GetComponent<Button>();
    std::vector<bool> told;
    left->onHover.AddListener([&](bool over) { told.push_back(over); });
    backend->QueueInput({PointerAction::Move, 0, {20, 80}, 0, 0}); // window pixels, from the top
    engine->RunFrame();
    EXPECT_TRUE(left->IsHovered());
    EXPECT_FALSE(right->IsHovered());
    backend->QueueInput({PointerAction::Move, 0, {70, 80}, 0, 0});
    engine->RunFrame();
    EXPECT_FALSE(left->IsHovered());
    EXPECT_TRUE(right->IsHovered());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// The pointer shows what a click does: the hand over a button, a drawing surface's tool over the
// surface (a button on it keeps the hand), the arrow elsewhere.
TEST_F(Layout, ThePointerShowsTheButtonsHandOrTheSurfacesTool) {
    GameObject* surface = Place(root, "Surface", {0, 0, 100, 60}, false);
    auto* area = surface->AddComponent<CursorArea>();
    area->cursor = PointerCursor::Fill;
    Place(surface, "Tool", {70, 40, 20, 20});
    struct Step {
        Vector2 at;                  // window pixels, from the top
        PointerCursor before, after; // the surface's tool, and the look wanted there
    };
    const std::vector<Step> steps = {
        {{20, 80}, PointerCursor::Fill, PointerCursor::Fill},
        {{80, 50}, PointerCursor::Fill, PointerCursor::Hand},
        {{20, 70}, PointerCursor::ColorPicker, PointerCursor::ColorPicker},
        {{20, 20}, PointerCursor::ColorPicker, PointerCursor::Arrow}, // above the surface
        {{20, 80}, PointerCursor::Fill, PointerCursor::Fill},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        area->cursor = steps[i].before;
        backend->QueueInput({PointerAction::Move, 0, steps[i].at, 0, 0});
        engine->RunFrame();
        EXPECT_EQ(backend->GetCursor(), steps[i].after);
    }
}

} // namespace
