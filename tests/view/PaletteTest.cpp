#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "view/BaseColor.h"
#include "view/ExtendColor.h"
#include "view/FunctionButton.h"
#include "view/FunctionButtonTemplate.h"
#include "view/GlobalConstant.h"
#include "view/ListColorController.h"
#include "view/PalettePanelBuilder.h"
#include "view/PanelColorController.h"

namespace {

Color Rgb(int r, int g, int b) {
    return Color(Color32(uint8_t(r), uint8_t(g), uint8_t(b), 255));
}

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = engine.CreateRoot("Canvas");
        auto* rt = canvasObject->AddComponent<RectTransform>();
        rt->sizeDelta = {1080, 1920};
        canvasObject->AddComponent<Canvas>();
        panel = BuildPalettePanel(canvasObject);
        AddPaletteButtons(panel, [this](Color c) { reported.push_back(c); });
        engine.RunFrame();
    }

    PanelColorController& Controller() { return *panel.controller; }
    GameObject* Shade(int i) {
        return Controller().extendColorList->children()[static_cast<size_t>(i)].get();
    }
    GameObject* Base(int i) { return Controller().baseColorList->children()[static_cast<size_t>(i)].get(); }
    float ShadeHeight(int i) { return GetRectTransform(Shade(i))->size().y; }

    Engine engine;
    GameObject* canvasObject = nullptr;
    PalettePanel panel;
    std::vector<Color> reported;
};

TEST_F(PaletteTest, EveryShadeReadBackFromAnEightBitCanvasFindsItsOwnPosition) {
    for (int b = 0; b < 10; ++b) {
        for (int s = 0; s < 10; ++s) {
            Color fromCanvas(GlobalConstant::GetColorsByIndex(b)[s].ToColor32());
            EXPECT_EQ(Controller().pickColor(fromCanvas), fromCanvas) << b << "/" << s;
            EXPECT_EQ(Controller().GetPickedBaseColorIndex(), b);
            EXPECT_EQ(Controller().GetPickedExtendColorIndex(), s);
        }
    }
}

TEST_F(PaletteTest, EyedropperFindsWhiteAndYellowButNotColorsOutsideTheShades) {
    struct Case {
        Color picked;
        bool found;
        int base, shade;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {Rgb(0xFF, 0xFF, 0xFF), true, 0, 0},
        {Rgb(0xFF, 0xFF, 0x00), true, 3, 4},
        {Rgb(0xA6, 0x7D, 0x52), true, 1, 5},
        {Rgb(0xFF, 0xEB, 0x04), false, 1, 5}, // the yellow base itself is no shade
        {Rgb(0xA5, 0x2A, 0x2A), false, 1, 5}, // nor the brown one
        {Color::clear(), false, 1, 5},
        {Color(1, 1, 1, 0.5f), false, 1, 5},
        {Color(nan, 0, 0, 1), false, 1, 5},
        {Rgb(0x12, 0x34, 0x56), false, 1, 5},
    };
    for (const Case& c : cases) {
        int lines = 0;
        Log::SetSink([&lines](Log::Level, const std::string&) { ++lines; });
        Color result = Controller().pickColor(c.picked);
        Log::SetSink(nullptr);
        EXPECT_EQ(result, c.found ? c.picked : Color::clear());
        EXPECT_EQ(Controller().GetPickedBaseColorIndex(), c.base);
        EXPECT_EQ(Controller().GetPickedExtendColorIndex(), c.shade);
        EXPECT_LE(lines, 1);
    }
}

TEST_F(PaletteTest, FirstSelectionPaintsTheGreenRowRaisesShadeFourAndMovesTheMarkerAfterAFrame) {
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], Rgb(0x00, 0xFF, 0x00));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Shade(i)->GetComponent<Image>()->color, GlobalConstant::GreenColors[i]) << i;
        EXPECT_EQ(Shade(i)->GetComponent<ExtendColor>()->Index, i);
        EXPECT_EQ(Base(i)->GetComponent<BaseColor>()->Index, i);
    }
    float plain = ShadeHeight(0);
    EXPECT_FLOAT_EQ(ShadeHeight(4), 1.2f * plain);
    EXPECT_FLOAT_EQ(ShadeHeight(5), plain);
    EXPECT_FLOAT_EQ(Controller().baseColorIndicator->localPosition().x,
                    GetRectTransform(Base(4))->localPosition().x);

    Color result = Controller().SelectColor(0, 0);
    EXPECT_EQ(result, Color::white());
    EXPECT_EQ(Controller().GetSelectedColor(), Color::white());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Shade(i)->GetComponent<Image>()->color, GlobalConstant::GrayColors[i]) << i;
    }
    EXPECT_FLOAT_EQ(ShadeHeight(0), 1.2f * plain);
    EXPECT_FLOAT_EQ(ShadeHeight(4), plain);
    float before = Controller().baseColorIndicator->localPosition().x;
    EXPECT_FLOAT_EQ(before, GetRectTransform(Base(4))->localPosition().x); // not before the step
    engine.RunFrame();
    EXPECT_FLOAT_EQ(Controller().baseColorIndicator->localPosition().x,
                    GetRectTransform(Base(0))->localPosition().x);
}

TEST_F(PaletteTest, ReselectingThePairChangesNothingOnScreen) {
    Shade(2)->GetComponent<Image>()->color = Color::black();
    EXPECT_EQ(Controller().SelectColor(4, 4), Rgb(0x00, 0xFF, 0x00));
    EXPECT_EQ(Shade(2)->GetComponent<Image>()->color, Color::black());
}

TEST_F(PaletteTest, OutOfRangeIndexesGiveNoColorAndAnUnknownBaseKeepsTheMarker) {
    EXPECT_EQ(Controller().SelectColor(9, 10), Color::clear());
    EXPECT_EQ(Controller().SelectColor(9, -1), Color::clear());
    engine.RunFrame();
    float underRed = Controller().baseColorIndicator->localPosition().x;
    EXPECT_FLOAT_EQ(underRed, GetRectTransform(Base(9))->localPosition().x);
    for (int base : {12, -1}) {
        EXPECT_EQ(Controller().SelectColor(base, 3), GlobalConstant::GreenColors[3]);
        engine.RunFrame();
        EXPECT_FLOAT_EQ(Controller().baseColorIndicator->localPosition().x, underRed);
    }
}

TEST_F(PaletteTest, CleanHidesThePanelEmptiesBothRowsAndDestroysTheFourSparkles) {
    Controller().Clean();
    EXPECT_FALSE(panel.root->activeSelf());
    EXPECT_TRUE(Controller().baseColorList->children().empty());
    EXPECT_TRUE(Controller().extendColorList->children().empty());
    engine.RunFrame();
    for (GameObject* p : {Controller().baseColorPanel, Controller().extendColorPanel}) {
        EXPECT_EQ(p->Find("Sparkle1"), nullptr);
        EXPECT_EQ(p->Find("Sparkle2"), nullptr);
    }
    EXPECT_EQ(engine.Find("BaseColor0"), nullptr);
}

TEST_F(PaletteTest, FunctionButtonSlidesThirtyStepsOfTenAndEndsExactlyOnTarget) {
    GameObject* o = canvasObject->CreateChild("buttonNext");
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = {40, -120};
    rt->sizeDelta = {100, 100};
    auto* button = o->AddComponent<FunctionButton>();
    button->distance = 300;
    button->duration = 0.5f;
    engine.RunFrame(); // starts it
    EXPECT_EQ(button->totalFrameCount, 30);
    EXPECT_FLOAT_EQ(button->moveStep, 10);
    const float start = rt->localPosition().y;

    button->AnimateDisplay();
    for (int frame = 1; frame <= 29; ++frame) {
        engine.RunFrame();
        ASSERT_FLOAT_EQ(rt->localPosition().y, start + 10.0f * frame) << frame;
        ASSERT_TRUE(button->startAnimateDisplay) << frame;
    }
    engine.RunFrame();
    EXPECT_EQ(rt->localPosition().y, start + 300);
    EXPECT_FALSE(button->startAnimateDisplay);
    engine.RunFrames(3);
    EXPECT_EQ(rt->localPosition().y, start + 300);

    button->HideButton();
    EXPECT_EQ(rt->localPosition().y, start);
    EXPECT_EQ(rt->localPosition().x, button->saveInitPosition.x);

    // A distance that does not divide into the frames still ends exactly on its target.
    button->UpdateDistance(100);
    EXPECT_FLOAT_EQ(button->moveStep, 100.0f / 30);
    button->AnimateDisplay();
    engine.RunFrames(29);
    EXPECT_TRUE(button->startAnimateDisplay);
    engine.RunFrame();
    EXPECT_EQ(rt->localPosition().y, start + 100);
    EXPECT_FALSE(button->startAnimateDisplay);
    button->startAnimateDisplay = true; // parked: setting it again moves nothing
    engine.RunFrame();
    EXPECT_EQ(rt->localPosition().y, start + 100);
}

TEST_F(PaletteTest, FinishButtonTemplateSlidesIntoPlaceAndPlaysItsPressState) {
    GameObject* o = BuildFunctionButton(canvasObject, "buttonShare", "share", Color(0.2f, 0.5f, 1, 1));
    auto* button = o->GetComponent<FunctionButton>();
    auto* rt = GetRectTransform(o);
    engine.RunFrame();
    const float start = rt->localPosition().y;
    button->AnimateDisplay();
    engine.RunFrames(30);
    EXPECT_EQ(rt->localPosition().y, start + 300);
    button->OnTouchDown();
    EXPECT_TRUE(o->GetComponent<Animator>()->IsInState(FunctionButton::PRESS_STATE));
}

TEST_F(PaletteTest, RemovingItemsFromTheListKeepsCullingUntilFewerThanSevenRemain) {
    GameObject* scroll = canvasObject->CreateChild("List");
    auto* scrollRt = scroll->AddComponent<RectTransform>();
    scrollRt->sizeDelta = {400, 100};
    GameObject* content = scroll->CreateChild("Content");
    auto* contentRt = content->AddComponent<RectTransform>();
    contentRt->anchorMin = contentRt->anchorMax = {0, 0.5f};
    contentRt->pivot = {0, 0.5f};
    content->AddComponent<HorizontalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>();
    std::vector<GameObject*> items;
    for (int i = 0; i < 8; ++i) {
        GameObject* item = content->CreateChild("Item" + std::to_string(i));
        auto* itemRt = item->AddComponent<RectTransform>();
        itemRt->anchorMin = itemRt->anchorMax = {0, 0.5f};
        itemRt->anchoredPosition = {50.0f + 100.0f * i, 0};
        itemRt->sizeDelta = {100, 100};
        items.push_back(item);
    }
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    scrollRect->content = contentRt;
    auto* list = scroll->AddComponent<ListColorController>();
    list->Init();
    engine.RunFrames(2);
    EXPECT_TRUE(list->IsCulling());

    list->DestroyItem(items[0]);
    engine.RunFrames(12);
    EXPECT_TRUE(list->IsCulling()) << "7 left: culling resumes";
    EXPECT_EQ(list->GetItems().size(), 7u);

    list->DestroyItem(items[1]);
    engine.RunFrames(12);
    EXPECT_FALSE(list->IsCulling());
    for (GameObject* item : list->GetItems()) {
        EXPECT_TRUE(item->activeSelf());
    }
    list->DestroyItem(canvasObject); // not an item: nothing happens
    EXPECT_EQ(list->GetItems().size(), 6u);
}

} // namespace
