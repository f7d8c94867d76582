#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

class LayoutTest : public UiSceneTest {
protected:
    // Screen rectangle of a child relative to its parent's top-left corner, y measured down.
    Rect FromTopLeft(GameObject* child) {
        Rect p = child->parent()->GetComponent<RectTransform>()->GetScreenRect();
        Rect c = child->GetComponent<RectTransform>()->GetScreenRect();
        return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
    }
    GameObject* AddItem(GameObject* parent, const std::string& name, Vector2 size,
                        float preferredHeight = -1) {
        GameObject* o = AddRect(parent, name, {0, 0}, size);
        if (preferredHeight >= 0)
            o->AddComponent<LayoutElement>()->preferredHeight = preferredHeight;
        return o;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndExpandedWidth) {
    GameObject* list = AddRect(canvasObject, "List", {0, 0}, {1000, 1200});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 20, 30, 40}; // left, right, top, bottom
    group->spacing = 5;
    group->childForceExpandHeight = false;
    GameObject* a = AddItem(list, "A", {50, 50}, 100);
    GameObject* b = AddItem(list, "B", {50, 50}, 200);
    GameObject* hidden = AddItem(list, "Hidden", {50, 50}, 300);
    hidden->SetActive(false);
    GameObject* c = AddItem(list, "C", {50, 50}, 50);
    GameObject* loose = AddItem(list, "Loose", {77, 88}, 10);
    loose->AddComponent<LayoutElement>();
    loose->GetComponent<LayoutElement>()->ignoreLayout = true;
    engine.RunFrame();
    EXPECT_EQ(FromTopLeft(a), (Rect{10, 30, 970, 100}));
    EXPECT_EQ(FromTopLeft(b), (Rect{10, 135, 970, 200}));
    EXPECT_EQ(FromTopLeft(c), (Rect{10, 340, 970, 50}));
    EXPECT_EQ(loose->GetComponent<RectTransform>()->size(), (Vector2{77, 88}));

    // A fitter makes the list as tall as its content: 30 + 100 + 5 + 200 + 5 + 50 + 40.
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    engine.RunFrame();
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->rect().height, 430);
}

TEST_F(LayoutTest, HorizontalGroupSharesWidthOrAlignsFixedChildren) {
    GameObject* bar = AddRect(canvasObject, "TabBar", {0, 0}, {1080, 150});
    auto* group = bar->AddComponent<HorizontalLayoutGroup>();
    GameObject* tabs[3];
    for (int i = 0; i < 3; ++i)
        tabs[i] = AddItem(bar, "Tab" + std::to_string(i), {100, 100});
    engine.RunFrame();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FromTopLeft(tabs[i]), (Rect{360.0f * i, 0, 360, 150})) << i;

    // Fixed-size swatches centred in the row.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->spacing = 10;
    for (auto* t : tabs)
        t->GetComponent<RectTransform>()->sizeDelta = {100, 100};
    engine.RunFrame();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FromTopLeft(tabs[i]), (Rect{380.0f + 110 * i, 25, 100, 100})) << i;

    group->reverseArrangement = true;
    engine.RunFrame();
    EXPECT_EQ(FromTopLeft(tabs[2]).x, 380);
}

TEST_F(LayoutTest, NestedGroupsSizeFromTheInsideOut) {
    // A column whose rows are themselves rows of fixed squares: the column fits their height.
    GameObject* column = AddRect(canvasObject, "Column", {0, 0}, {600, 10});
    auto* vertical = column->AddComponent<VerticalLayoutGroup>();
    vertical->childForceExpandHeight = false;
    vertical->spacing = 20;
    column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < 2; ++r) {
        GameObject* row = AddRect(column, "Row" + std::to_string(r), {0, 0}, {0, 0});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->childControlWidth = h->childControlHeight = false;
        h->childForceExpandWidth = h->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i)
            AddItem(row, "Swatch", {80 + 20.0f * r, 80 + 20.0f * r});
    }
    engine.RunFrame();
    EXPECT_FLOAT_EQ(column->GetComponent<RectTransform>()->rect().height, 80 + 20 + 100);
    EXPECT_EQ(FromTopLeft(engine.Find("Canvas/Column/Row1")), (Rect{0, 100, 600, 100}));
}

} // namespace
