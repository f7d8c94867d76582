#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/DialogWidgets.h"
#include "services/UiKit.h"
#include "view/Theme.h"

namespace {

class UiKitWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = engine.CreateRoot("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    Engine engine;
    GameObject* canvas = nullptr;
};

TEST_F(UiKitWidgets, ALabelTakesItsStyleAndLetsTapsThrough) {
    Text* label = UiKit::AddLabel(canvas, "Title", UiBuild::FullRect(), "Hello", Theme::HEADING);
    EXPECT_EQ(label->text, "Hello");
    EXPECT_EQ(label->fontSize, Theme::TYPE_HEADING);
    EXPECT_EQ(label->color, Theme::INK);
    EXPECT_EQ(label->fontStyle, Text::FontStyle::Bold);
    EXPECT_FALSE(label->raycastTarget);
}

// The mouse over an icon button tints its disc with the theme's hover color, a press with the
// pressed one, and leaving puts it back; a dialog's pill button takes the same hover tint.
TEST_F(UiKitWidgets, ButtonsShowTheThemesHoverState) {
    Button* button = UiKit::IconButton(canvas, "btnTest", "back", UiBuild::Center({}), {});
    auto* disc = button->GetComponent<Image>();
    engine.RunFrame();
    const Color idle = disc->color;
    button->SetHovered(true);
    engine.RunFrame();
    EXPECT_EQ(disc->color, idle * Theme::HOVER);
    button->SetHovered(false);
    engine.RunFrame();
    EXPECT_EQ(disc->color, idle);

    Button* pill = DialogWidgets::AddPillButton(*canvas, "btnPill", "lbPill", "Retry", true, {0.5f, 0.5f},
                                                {}, {300, 100});
    auto* face = pill->GetComponent<Image>();
    const Color face0 = face->color;
    pill->SetHovered(true);
    EXPECT_EQ(face->color, face0 * Theme::HOVER);
    pill->SetHovered(false);
    EXPECT_EQ(face->color, face0);
}

} // namespace
