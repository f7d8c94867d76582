#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

class CanvasTest : public UiSceneTest {
protected:
    GameObject* AddFill(GameObject* parent, const std::string& name, float red) {
        GameObject* o = AddRect(parent, name, {0, 0}, {100, 100});
        o->AddComponent<Image>()->color = Color{red, 0, 0, 1};
        return o;
    }
    std::vector<float> DrawnReds() {
        RecordingRenderer renderer;
        Canvas::DrawAll(engine, renderer);
        std::vector<float> reds;
        for (auto& call : renderer.calls)
            reds.push_back(call.color.r);
        return reds;
    }
};

TEST_F(CanvasTest, DrawsParentsFirstThenChildrenInSiblingOrder) {
    GameObject* a = AddFill(canvasObject, "A", 0.1f);
    AddFill(a, "A1", 0.2f);
    GameObject* b = AddFill(canvasObject, "B", 0.3f);
    GameObject* c = AddFill(canvasObject, "C", 0.4f);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

    c->SetAsFirstSibling(); // drawn behind the others
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.4f, 0.1f, 0.2f, 0.3f}));

    a->SetActive(false);
    b->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.4f}));

    a->SetActive(true);
    a->AddComponent<CanvasGroup>()->alpha = 0; // invisible, and so is everything below it
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.4f}));
}

TEST_F(CanvasTest, LayoutFollowsTheScreenSize) {
    GameObject* full = AddRect(canvasObject, "Full", {0, 0}, {0, 0});
    full->GetComponent<RectTransform>()->StretchToParent();
    Screen::SetResolution(800, 600);
    engine.RunFrame();
    EXPECT_EQ(full->GetComponent<RectTransform>()->GetScreenRect(), (Rect{0, 0, 800, 600}));
}

// Canvases find their way into the frame by themselves: no event system here.
TEST(CanvasRegistry, RootCanvasesAreLaidOutAndListedInDrawingOrderWithoutAnEventSystem) {
    Screen::SetResolution(800, 600);
    Engine engine;
    GameObject* a = engine.CreateRoot("A");
    Canvas* canvasA = a->AddComponent<Canvas>();
    GameObject* full = a->CreateChild("Full");
    full->AddComponent<RectTransform>()->StretchToParent();
    engine.RunFrame();
    EXPECT_EQ(full->GetComponent<RectTransform>()->GetScreenRect(), (Rect{0, 0, 800, 600}));

    // A canvas inside another is part of the outer one: drawn with it, once, and never listed.
    GameObject* nested = full->CreateChild("Nested");
    nested->AddComponent<Canvas>()->sortingOrder = -5;
    nested->GetComponent<RectTransform>()->sizeDelta = {10, 10};
    nested->AddComponent<Image>();
    Canvas* canvasB = engine.CreateRoot("B")->AddComponent<Canvas>();
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{canvasA, canvasB}));
    RecordingRenderer renderer;
    Canvas::DrawAll(engine, renderer);
    EXPECT_EQ(renderer.calls.size(), 1u);

    // Equal sorting orders go by tree order, which may change at any time.
    canvasB->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{canvasB, canvasA}));
    canvasB->sortingOrder = 1;
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{canvasA, canvasB}));

    canvasB->SetEnabled(false);
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{canvasA}));
    canvasB->SetEnabled(true);
    a->SetActive(false);
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{canvasB}));
    a->SetActive(true);
    // Leaves the list as soon as it is marked, and its object goes at the end of the frame.
    GameObject::Destroy(canvasB->gameObject());
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{canvasA}));
    engine.RunFrame();
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{canvasA}));
    // The nested canvas becomes a root one when moved out.
    Canvas* inner = nested->GetComponent<Canvas>();
    nested->SetParent(nullptr);
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{inner, canvasA}));
    // A template built aside shows only once it joins the scene.
    auto dialog = std::make_unique<GameObject>(engine, "Dialog");
    Canvas* dialogCanvas = dialog->AddComponent<Canvas>();
    dialogCanvas->sortingOrder = 2;
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{inner, canvasA}));
    engine.AddRoot(std::move(dialog));
    EXPECT_EQ(Canvas::FindAll(engine), (std::vector<Canvas*>{inner, canvasA, dialogCanvas}));
}

} // namespace
