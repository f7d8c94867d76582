#include "app/DemoScene.h"

#include <memory>
#include <string>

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
#include "view/PalettePanelBuilder.h"
#include "view/PanelColorController.h"

namespace {

// Canvas units (the scaler maps 1080 of them to the window's width).
constexpr float PICTURE_SIDE = 1000;
constexpr float PICTURE_TOP = 160;
constexpr float PALETTE_HEIGHT = 300;
// The demo starts on red, so the first tap shows at once that it painted.
constexpr int FIRST_BASE_COLOR = 9;

RectTransform* AddRect(GameObject* object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rt = object->AddComponent<RectTransform>();
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

} // namespace

void BuildDemoScene(Engine& engine, const std::string& configPath) {
    GameObject* root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();

    GameObject* background = root->CreateChild("Background");
    background->AddComponent<RectTransform>()->StretchToParent();
    auto* paper = background->AddComponent<Image>();
    paper->color = Color(0.93f, 0.93f, 0.95f, 1);
    paper->raycastTarget = false;

    DemoLineArt art = DemoLineArt::Create();
    GameObject* pictureObject = root->CreateChild("Picture");
    AddRect(pictureObject, {0.5f, 1}, {0.5f, 1}, {0, -PICTURE_TOP}, {PICTURE_SIDE, PICTURE_SIDE});
    auto* picture = pictureObject->AddComponent<DemoPicture>();
    picture->SetPicture(std::move(art.lineArt), std::move(art.walls), "demo_fill");

    // The palette: ten base colors, the shade row of the selected one, and the eyedropper.
    PalettePanel palette = BuildPalettePanel(root, {1080, PALETTE_HEIGHT, 0});
    AddPaletteButtons(
        palette,
        [picture, palette](Color color) mutable {
            // A color chosen in the palette ends a pending eyedropper pick.
            picture->pickMode = false;
            SetPickColorLook(palette, false);
            if (color.a > 0)
                picture->selectedColor = color;
        },
        FIRST_BASE_COLOR);
    PanelColorController* panel = palette.controller;
    palette.btnPickColor->onClick.AddListener([picture, palette]() mutable {
        picture->pickMode = !picture->pickMode;
        SetPickColorLook(palette, picture->pickMode);
    });
    picture->onColorPicked = [picture, panel, palette](Color picked) mutable {
        picture->pickMode = false;
        SetPickColorLook(palette, false);
        if (panel->pickColor(picked).a > 0) {
            picture->selectedColor =
                panel->SelectColor(panel->GetPickedBaseColorIndex(), panel->GetPickedExtendColorIndex());
        }
    };

    GameObject* statusObject = root->CreateChild("Status");
    AddRect(statusObject, {0.5f, 0}, {0.5f, 0}, {0, PALETTE_HEIGHT + 70}, {PICTURE_SIDE, 80});
    auto* status = statusObject->AddComponent<Text>();
    status->text = "Tap an area to fill it";
    status->fontSize = 48;
    status->alignment = TextAnchor::MiddleCenter;
    status->color = Color(0.2f, 0.2f, 0.2f, 1);
    status->raycastTarget = false;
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
    GameObject* titleObject = root->CreateChild("Title");
    AddRect(titleObject, {0, 1}, {0, 0.5f}, {40, -PICTURE_TOP / 2}, {700, 100});
    auto* title = titleObject->AddComponent<Text>();
    title->fontSize = 44;
    title->alignment = TextAnchor::MiddleLeft;
    title->color = Color(0.2f, 0.2f, 0.2f, 1);
    title->raycastTarget = false;

    auto* library = root->AddComponent<SampleLibrary>();
    library->configPath = configPath;
    library->picture = picture;
    library->title = title;

    GameObject* next = root->CreateChild("NextPicture");
    AddRect(next, {1, 1}, {1, 0.5f}, {-40, -PICTURE_TOP / 2}, {260, 110});
    next->AddComponent<Image>()->color = Color(0.25f, 0.45f, 0.85f, 1);
    next->AddComponent<Button>()->onClick.AddListener([library, filled, status] {
        library->OnButtonNextClicked();
        *filled = 0;
        status->text = "Tap an area to fill it";
    });
    GameObject* nextLabel = next->CreateChild("Label");
    nextLabel->AddComponent<RectTransform>()->StretchToParent();
    auto* label = nextLabel->AddComponent<Text>();
    label->text = "Next";
    label->fontSize = 48;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::white();
    label->raycastTarget = false;
}
