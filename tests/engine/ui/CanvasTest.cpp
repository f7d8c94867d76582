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

} // namespace
