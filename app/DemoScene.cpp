#include "app/DemoScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/DemoLineArt.h"
#include "app/DemoPicture.h"
#include "app/SampleLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace {

// Canvas units (the scaler maps 1080 of them to the window's width).
constexpr float PICTURE_SIDE = 1000;
constexpr float PICTURE_TOP = 160;
constexpr float SWATCH_SIDE = 140;
constexpr float SWATCH_GAP = 30;
constexpr float PALETTE_BOTTOM = 200;

} // namespace

void BuildDemoScene(Engine& engine, const std::string& configPath) {
    GameObject* root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();

    GameObject* background = UiBuild::StretchedChild(root, "Background");
    auto* paper = background->AddComponent<Image>();
    paper->color = Color(0.93f, 0.93f, 0.95f, 1);
    paper->raycastTarget = false;

    DemoLineArt art = DemoLineArt::Create();
    GameObject* pictureObject = UiBuild::Child(root, "Picture",
                                               {.anchor = {0.5f, 1},
                                                .pivot = {0.5f, 1},
                                                .position = {0, -PICTURE_TOP},
                                                .size = {PICTURE_SIDE, PICTURE_SIDE}});
    auto* picture = pictureObject->AddComponent<DemoPicture>();
    picture->SetPicture(std::move(art.lineArt), std::move(art.walls), "demo_fill");

    const std::vector<Color> colors{
        {0.91f, 0.26f, 0.21f, 1}, {1.00f, 0.60f, 0.00f, 1}, {1.00f, 0.92f, 0.23f, 1},
        {0.30f, 0.69f, 0.31f, 1}, {0.13f, 0.59f, 0.95f, 1}, {0.61f, 0.15f, 0.69f, 1},
    };
    float width = static_cast<float>(colors.size()) * (SWATCH_SIDE + SWATCH_GAP) - SWATCH_GAP;
    GameObject* palette = UiBuild::Child(root, "Palette",
                                         {.anchor = {0.5f, 0},
                                          .pivot = {0.5f, 0},
                                          .position = {0, PALETTE_BOTTOM},
                                          .size = {width, SWATCH_SIDE}});
    // A dark square behind the selected swatch, a little larger than it.
    Image* selectionImage = UiBuild::AddImage(palette, "Selection",
                                              {.anchor = {0, 0.5f},
                                               .pivot = {0.5f, 0.5f},
                                               .position = {SWATCH_SIDE / 2, 0},
                                               .size = {SWATCH_SIDE + 24, SWATCH_SIDE + 24}},
                                              Color(0.15f, 0.15f, 0.15f, 1));
    selectionImage->raycastTarget = false;
    RectTransform* selectionRect = selectionImage->rectTransform();
    for (size_t i = 0; i < colors.size(); ++i) {
        float left = static_cast<float>(i) * (SWATCH_SIDE + SWATCH_GAP);
        Color color = colors[i];
        UiBuild::AddButton(palette, "Swatch" + std::to_string(i),
                           {.anchor = {0, 0.5f},
                            .pivot = {0, 0.5f},
                            .position = {left, 0},
                            .size = {SWATCH_SIDE, SWATCH_SIDE}},
                           color, [picture, selectionRect, color, left] {
                               picture->selectedColor = color;
                               selectionRect->anchoredPosition = {left + SWATCH_SIDE / 2, 0};
                           });
    }
    picture->selectedColor = colors[0];

    Text* status =
        UiBuild::AddText(root, "Status",
                         {.anchor = {0.5f, 0},
                          .pivot = {0.5f, 0},
                          .position = {0, PALETTE_BOTTOM + SWATCH_SIDE + 60},
                          .size = {PICTURE_SIDE, 80}},
                         "Tap an area to fill it", 48, TextAnchor::MiddleCenter, Color(0.2f, 0.2f, 0.2f, 1));
    auto filled = std::make_shared<int>(0);
    picture->onFilled = [status, filled](int rows) {
        if (rows == 0)
            return;
        ++*filled;
        status->text = "Filled " + std::to_string(*filled) + (*filled == 1 ? " area" : " areas");
    };

    if (configPath.empty()) {
        return;
    }
    // The catalog's pictures replace the drawn one as soon as they arrive.
    Text* title = UiBuild::AddText(
        root, "Title",
        {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {40, -PICTURE_TOP / 2}, .size = {700, 100}}, "",
        44, TextAnchor::MiddleLeft, Color(0.2f, 0.2f, 0.2f, 1));

    auto* library = root->AddComponent<SampleLibrary>();
    library->configPath = configPath;
    library->picture = picture;
    library->title = title;

    Button* next = UiBuild::AddButton(
        root, "NextPicture",
        {.anchor = {1, 1}, .pivot = {1, 0.5f}, .position = {-40, -PICTURE_TOP / 2}, .size = {260, 110}},
        Color(0.25f, 0.45f, 0.85f, 1), [library, filled, status] {
            library->OnButtonNextClicked();
            *filled = 0;
            status->text = "Tap an area to fill it";
        });
    auto* label = UiBuild::StretchedChild(next->gameObject(), "Label")->AddComponent<Text>();
    label->text = "Next";
    label->fontSize = 48;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white();
    label->raycastTarget = false;
}
