#include "app/DemoScene.h"

#include <memory>
#include <string>

#include "app/DemoGameController.h"
#include "app/DemoLineArt.h"
#include "app/DemoPicture.h"
#include "app/SampleLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "view/PalettePanelBuilder.h"
#include "view/PanelColorController.h"
#include "view/UIZoomImage.h"

namespace {

// Canvas units (the scaler maps 1080 of them to the window's width).
constexpr float PICTURE_SIDE = 1000;
constexpr float PICTURE_TOP = 160;
constexpr float PALETTE_HEIGHT = 300;
// The demo starts on red, so the first tap shows at once that it painted.
constexpr int FIRST_BASE_COLOR = 9;
// The zoom view's container: the picture at scale 1; and the touch zone, tall enough to hold the
// picture at its resting place (OFFSET_FROM_BUTTON_CONTROL below the zone's centre) with 20 to spare.
constexpr float ZOOM_SIDE = 2048;
constexpr float ZONE_HEIGHT = PICTURE_SIDE + 2 * (UIZoomImage::OFFSET_FROM_BUTTON_CONTROL + 20);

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

    // The picture sits in a zoom view: the touch zone is centred so that the resting place, a little
    // below its centre, puts the picture PICTURE_TOP below the top at PICTURE_SIDE units.
    // Centred pivot: the view's positions count from the zone's pivot.
    float zoneCentre = PICTURE_TOP + PICTURE_SIDE / 2 - UIZoomImage::OFFSET_FROM_BUTTON_CONTROL;
    GameObject* zoneObject =
        UiBuild::Child(root, "pnlTouchZone",
                       {.anchor = {0.5f, 1}, .position = {0, -zoneCentre}, .size = {1080, ZONE_HEIGHT}});
    zoneObject->AddComponent<RectMask2D>();
    GameObject* zoomObject =
        UiBuild::Child(zoneObject, "uiZoomImage", {.position = {}, .size = {ZOOM_SIDE, ZOOM_SIDE}});
    auto* zoom = zoomObject->AddComponent<UIZoomImage>();
    zoom->touchZone = zoneObject->GetComponent<RectTransform>();
    zoom->initialScale = Vector3::one();
    zoom->defaultInitScale = PICTURE_SIDE / ZOOM_SIDE;
    zoom->recenterDuration = 0.3f;
    zoom->zoomDuration = 0.3f;
    zoom->ResetToInitialScale();

    DemoLineArt art = DemoLineArt::Create();
    GameObject* pictureObject = UiBuild::StretchedChild(zoomObject, "Picture");
    auto* picture = pictureObject->AddComponent<DemoPicture>();
    picture->SetPicture(std::move(art.lineArt), std::move(art.walls), "demo_fill");
    auto* controller = root->AddComponent<DemoGameController>();
    controller->picture = picture;
    controller->zoomImage = zoom;
    zoom->gameController = controller;

    // The palette: ten base colors, the shade row of the selected one, and the eyedropper.
    PalettePanel palette =
        BuildPalettePanel(root, {PalettePanelLayout::Dock::Bottom, 1080, PALETTE_HEIGHT, 0, 0});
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

    Text* status =
        UiBuild::AddText(root, "Status",
                         {.anchor = {0.5f, 0},
                          .pivot = {0.5f, 0},
                          .position = {0, PALETTE_HEIGHT + 70},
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
