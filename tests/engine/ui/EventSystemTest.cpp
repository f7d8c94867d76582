#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFind.h"

namespace {

// Records every pointer event it gets, as "name" strings.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    std::vector<std::string>* log = nullptr;
    bool cancelOnDrag = false;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject()->name + ":click"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back(gameObject()->name + ":begin"); }
    void OnDrag(PointerEventData& e) override {
        log->push_back(gameObject()->name + ":drag");
        if (cancelOnDrag)
            e.pointerDrag = nullptr;
    }
    void OnEndDrag(PointerEventData&) override { log->push_back(gameObject()->name + ":end"); }
    void OnScroll(PointerEventData&) override { log->push_back(gameObject()->name + ":scroll"); }
};

class PressRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name + ":up"); }
};

class EventSystemTest : public UiSceneTest {
protected:
    GameObject* AddTarget(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        GameObject* o = AddRect(parent, name, pos, size);
        o->AddComponent<Image>();
        return o;
    }
    Button* AddButton(GameObject* parent, const std::string& name, Vector2 pos, int& clicks) {
        return UiBuild::AddButton(parent, name, {.position = pos, .size = {200, 100}}, Color::white(),
                                  [&clicks] { ++clicks; });
    }
    void Tap(Vector2 p) {
        events.InjectPointerDown(0, p);
        engine.RunFrame();
        events.InjectPointerUp(0, p);
        engine.RunFrame();
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopMostTargetWinsAndNonTargetsAreSkipped) {
    GameObject* back = AddTarget(canvasObject, "Back", {0, 0}, {600, 600});
    GameObject* front = AddTarget(canvasObject, "Front", {100, 0}, {200, 200});
    GameObject* decoration = AddTarget(canvasObject, "Decoration", {100, 0}, {200, 200});
    decoration->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events.RaycastTop({640, 960}), front);
    EXPECT_EQ(events.RaycastTop({400, 960}), back);
    EXPECT_EQ(events.RaycastTop({10, 10}), nullptr);
    front->SetActive(false);
    EXPECT_EQ(events.RaycastTop({640, 960}), back);
    // A later root canvas with a higher sorting order is on top.
    GameObject* overlay = engine.CreateRoot("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    overlay->GetComponent<Canvas>()->RunLayout();
    GameObject* dim = AddTarget(overlay, "Dim", {0, 0}, {1080, 1920});
    EXPECT_EQ(events.RaycastTop({400, 960}), dim);
    canvas->sortingOrder = 2;
    EXPECT_EQ(events.RaycastTop({400, 960}), back);
}

TEST_F(EventSystemTest, CanvasGroupsBlockAndDisableNestedButtons) {
    int underClicks = 0, topClicks = 0;
    AddButton(canvasObject, "Under", {0, 0}, underClicks);
    GameObject* panel = AddRect(canvasObject, "Panel", {0, 0}, {1080, 1920});
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* inner = AddRect(panel, "Inner", {0, 0}, {1080, 1920});
    Button* top = AddButton(inner, "Top", {0, 0}, topClicks);

    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(underClicks, 0);

    // Not blocking: touches pass through to what lies behind.
    group->blocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(underClicks, 1);

    // Blocking but not interactable: the button swallows the tap and does nothing.
    group->blocksRaycasts = true;
    group->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(underClicks, 1);
    EXPECT_FALSE(top->IsInteractable());

    // A nested group that ignores its parents restores both.
    auto* own = inner->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    group->blocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(topClicks, 2);

    // Alpha multiplies down the tree unless a group ignores its parents.
    group->alpha = 0.5f;
    own->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(top->gameObject()), 0.5f);
    own->ignoreParentGroups = false;
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(top->gameObject()), 0.25f);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverThePressedObjectAndThePrimaryButton) {
    int clicks = 0;
    AddButton(canvasObject, "A", {0, 0}, clicks);
    AddTarget(canvasObject, "Elsewhere", {0, 500}, {200, 100});
    events.InjectPointerDown(0, {540, 960});
    events.InjectPointerUp(0, {540, 1460});
    engine.RunFrame();
    EXPECT_EQ(clicks, 0);
    events.InjectPointerDown(0, {540, 960}, PointerButton::Right);
    events.InjectPointerUp(0, {540, 960}, PointerButton::Right);
    engine.RunFrame();
    EXPECT_EQ(clicks, 0);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndTakesThePressFromAButton) {
    GameObject* list = AddTarget(canvasObject, "List", {0, 0}, {1080, 1920});
    list->AddComponent<Recorder>()->log = &log;
    int clicks = 0;
    GameObject* cell = AddButton(list, "Cell", {0, 0}, clicks)->gameObject();
    cell->AddComponent<PressRecorder>()->log = &log;

    events.pixelDragThreshold = 10; // at 160 dpi: 10 pixels
    events.InjectPointerDown(0, {540, 960});
    events.InjectPointerMove(0, {546, 966}); // 8.5 px: still a press
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Cell:down"}));
    events.InjectPointerMove(0, {550, 960});
    events.InjectPointerMove(0, {560, 960});
    events.InjectPointerUp(0, {560, 960});
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Cell:down", "List:begin", "Cell:up", "List:drag", "List:drag",
                                             "List:end"}));
    EXPECT_EQ(clicks, 0);

    // At 320 dpi the threshold doubles to 20 pixels.
    Screen::dpi = 320;
    log.clear();
    events.InjectPointerDown(0, {540, 960});
    events.InjectPointerMove(0, {555, 960});
    events.InjectPointerUp(0, {555, 960});
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Cell:down", "Cell:up"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragHandlerCanEndTheGestureAndClickStillCountsOnTheSameObject) {
    GameObject* view = AddTarget(canvasObject, "View", {0, 0}, {1080, 1920});
    auto* recorder = view->AddComponent<Recorder>();
    recorder->log = &log;
    recorder->cancelOnDrag = true;
    events.InjectPointerDown(0, {100, 100});
    events.InjectPointerMove(0, {200, 100});
    events.InjectPointerMove(0, {300, 100});
    events.InjectPointerUp(0, {300, 100});
    engine.RunFrame();
    // Press and drag on the same object keep the click; the ended gesture sends no more drags.
    EXPECT_EQ(log,
              (std::vector<std::string>{"View:down", "View:begin", "View:drag", "View:up", "View:click"}));
}

TEST_F(EventSystemTest, ScrollGoesToTheFirstHandlerAboveTheHit) {
    GameObject* list = AddTarget(canvasObject, "List", {0, 0}, {1080, 1920});
    list->AddComponent<Recorder>()->log = &log;
    int clicks = 0;
    AddButton(list, "Cell", {0, 0}, clicks);
    events.InjectScroll({540, 960}, {0, 1});
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"List:scroll"}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 1}));
    engine.RunFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

TEST_F(EventSystemTest, TouchListReportsPhasesAndMovementPerFrame) {
    events.InjectPointerDown(3, {100, 100});
    events.InjectPointerDown(7, {500, 500});
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);

    events.InjectPointerMove(3, {104, 100});
    events.InjectPointerMove(3, {110, 103});
    engine.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 3}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{0, 0}));

    events.InjectPointerUp(3, {110, 103});
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

    // The mouse's primary button is finger 0; other buttons are not touches.
    events.InjectPointerDown(0, {50, 60}, PointerButton::Right);
    engine.RunFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (Vector2{50, 60}));
    engine.RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(EventSystemTest, ObjectDestroyedDuringAPressGetsNoLaterEvents) {
    GameObject* view = AddTarget(canvasObject, "View", {0, 0}, {1080, 1920});
    view->AddComponent<Recorder>()->log = &log;
    events.InjectPointerDown(0, {100, 100});
    engine.RunFrame();
    GameObject::Destroy(view);
    engine.RunFrame();
    events.InjectPointerMove(0, {300, 100});
    events.InjectPointerUp(0, {300, 100});
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"View:down"}));
}

TEST_F(EventSystemTest, WidgetsNamingADestroyedWidgetCarryOnWithoutIt) {
    GameObject* list = AddTarget(canvasObject, "List", {0, 0}, {1080, 1920});
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = AddRect(list, "Content", {0, 0}, {1080, 4000});
    scroll->content = content->GetComponent<RectTransform>();
    int clicks = 0;
    Button* button = AddButton(canvasObject, "Button", {0, 700}, clicks);
    GameObject* badge = AddTarget(button->gameObject(), "Badge", {0, 0}, {50, 50});
    button->targetGraphic = badge->GetComponent<Image>();
    button->colorTint = true;
    engine.RunFrame();

    GameObject::Destroy(content);
    GameObject::Destroy(badge);
    engine.RunFrame();
    EXPECT_FALSE(scroll->content);
    EXPECT_EQ(button->targetGraphic.Get(), nullptr);
    // A drag over the list and a tap on the button still work, on what is left.
    events.InjectPointerDown(0, {540, 400});
    events.InjectPointerMove(0, {540, 600});
    events.InjectPointerUp(0, {540, 600});
    engine.RunFrame();
    Tap({540, 1660});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetComponent<Image>()->color, Color::white());
}

TEST_F(EventSystemTest, FindsObjectsByNameOrPathForAutomation) {
    GameObject* panel = AddRect(canvasObject, "Panel", {0, 0}, {400, 400});
    GameObject* hidden = AddRect(canvasObject, "OK", {0, 0}, {10, 10});
    hidden->SetActive(false);
    GameObject* ok = AddRect(panel, "OK", {100, 100}, {100, 50});
    EXPECT_EQ(UiFind::FindObject(engine, "OK"), ok);
    EXPECT_EQ(UiFind::FindObject(engine, "Panel/OK"), ok);
    EXPECT_EQ(UiFind::FindObject(engine, "Canvas/Panel/OK"), ok);
    EXPECT_EQ(UiFind::FindObject(engine, "anel/OK"), nullptr);
    auto rect = UiFind::ScreenRect(*ok);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->center(), (Vector2{640, 1060}));
    std::string dump = UiFind::Dump(engine);
    EXPECT_NE(dump.find("  OK inactive"), std::string::npos);
    EXPECT_NE(dump.find("    OK active [590.0 1035.0 100.0 50.0]"), std::string::npos);
}

} // namespace
