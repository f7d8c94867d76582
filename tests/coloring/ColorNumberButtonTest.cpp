#include <gtest/gtest.h>

#include <memory>

#include "coloring/Brightness.h"
#include "coloring/UINumberController.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The rule at the threshold is what the single-precision order decides: the grey 186 computes to
// just under 186 and truncates to 185, a dark color.
TEST(Brightness, TruncatesTheSinglePrecisionSumInItsOrder) {
    struct Case {
        Color32 color;
        int brightness;
        bool light;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, 255, true},  {{187, 187, 187, 255}, 187, true},
        {{186, 186, 186, 255}, 185, false}, {{0, 0, 0, 255}, 0, false},
        {{255, 0, 0, 255}, 76, false},      {{0, 255, 0, 255}, 149, false},
        {{255, 255, 0, 255}, 225, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Brightness::Of(c.color), c.brightness)
            << int(c.color.r) << "," << int(c.color.g) << "," << int(c.color.b);
        EXPECT_EQ(Brightness::IsLight(c.color), c.light) << int(c.color.r);
        EXPECT_EQ(UINumberController::Brightness(c.color), c.brightness);
    }
}

class ColorNumberButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* item = engine.CreateRoot("ColorNumber");
        button = item->AddComponent<UINumberController>();
        button->backgruond = item->CreateChild("backgruond")->AddComponent<Image>();
        button->foreground = item->CreateChild("foreground")->AddComponent<Image>();
        button->text = item->CreateChild("text")->AddComponent<Text>();
    }
    std::shared_ptr<UIColor> Color(int r, int g, int b, int index, int regions) {
        ColorData data;
        data.r = r, data.g = g, data.b = b, data.index = index;
        data.regions.resize(static_cast<size_t>(regions));
        return std::make_shared<UIColor>(data);
    }

    Engine engine;
    UINumberController* button = nullptr;
};

TEST_F(ColorNumberButtonTest, LightColorsGetABlackNumberAndADarkRingTheirOwnColor) {
    struct Case {
        int grey;
        ::Color number;
        ::Color ring;
    };
    const float g186 = 186 / 255.0f;
    const Case cases[] = {
        {255, {0, 0, 0, 1}, {0, 0, 0, 0.5f}},
        {187, {0, 0, 0, 1}, {0, 0, 0, 0.5f}},
        {186, {1, 1, 1, 1}, {g186, g186, g186, 220 / 255.0f}},
    };
    for (const Case& c : cases) {
        button->SetColorNumber(Color(c.grey, c.grey, c.grey, 12, 3));
        EXPECT_EQ(button->text->text, "12");
        EXPECT_EQ(button->text->color, c.number) << c.grey;
        EXPECT_EQ(button->backgruond->color, c.ring) << c.grey;
        EXPECT_EQ(button->foreground->color, ::Color(c.grey / 255.0f, c.grey / 255.0f, c.grey / 255.0f, 1));
        EXPECT_FALSE(button->backgruond->gameObject()->activeSelf()) << "hidden until selected";
        EXPECT_FALSE(button->IsSelected());
    }
}

TEST_F(ColorNumberButtonTest, TheRingShowsTheShareDoneOnlyWhileSelected) {
    auto color = Color(30, 90, 200, 4, 12);
    EXPECT_EQ(color->totalItem, 12);
    EXPECT_EQ(color->finishedItem, 0);
    EXPECT_TRUE(color->uiTextRegions.empty());
    button->SetColorNumber(color);
    button->SetProgress(3);
    EXPECT_FLOAT_EQ(button->backgruond->fillAmount, 0.25f);
    button->SetSelected(true);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(button->backgruond->gameObject()->activeSelf());
    button->SetSelected(false);
    EXPECT_FALSE(button->backgruond->gameObject()->activeSelf());

    // A color without regions would divide by zero: its ring stays empty.
    button->SetColorNumber(Color(30, 90, 200, 5, 0));
    button->SetProgress(0);
    EXPECT_EQ(button->backgruond->fillAmount, 0.0f);
}

} // namespace
