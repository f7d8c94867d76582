#include "app/ColoringScene.h"
#include "app/FinishPanelBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "coloring/scene/Celebration.h"
#include "coloring/scene/GameController.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CursorArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "services/FadePanel.h"
#include "services/OverlayBuilder.h"
#include "services/PanelBlockTouchController.h"
#include "services/UiKit.h"
#include "view/AdaptiveCanvas.h"
#include "view/FunctionButton.h"
#include "view/PaletteArt.h"
#include "view/PalettePanelBuilder.h"
#include "view/PanelColorController.h"
#include "view/Theme.h"
#include "view/UIZoomImage.h"

namespace {

// Canvas units (the scaler maps 1080 of them to the window's width).
constexpr float TOP_BAR = 160;
constexpr float ICON_BUTTON = 112;
constexpr float ICON = 64;
constexpr float BAR_MARGIN = 28;
constexpr float PICTURE_SIDE = 2048;
constexpr float FINISH_PANEL_WIDTH = FinishPanelViews::WIDTH;
constexpr float FINISH_CONTENT_TOP = FinishPanelViews::CONTENT_TOP;
constexpr float FINISH_AIR = 50;         // between the message's top and the picture above it
constexpr float FINISH_MIN_SCALE = 0.5f; // the buttons stay large enough to hit

// Landscape: the palette's column along the right edge.
constexpr float SIDE_PANEL = 320;
// The picture at rest in landscape: this share of the room the panels leave.
constexpr float LANDSCAPE_PICTURE_SHARE = 0.96f;

// A round button with a quiet disc and an icon in ink; the disc is the hit area.
Button* BuildIconButton(GameObject* parent, const std::string& name, const std::string& icon, Vector2 anchor,
                        Vector2 position, Color disc = Theme::QUIET, Color ink = Theme::INK) {
    return UiKit::IconButton(parent, name, icon, {anchor, {0.5f, 0.5f}, position, {}},
                             {ICON_BUTTON, ICON, disc, ink});
}

// What the window's layout moves.
struct ColoringViews {
    RectTransform* zone = nullptr;
    RectTransform* top = nullptr;
    UIZoomImage* zoom = nullptr;
    PalettePanel palette;
    // The finish screen's two bottom panels (message, buttons): they move and scale together.
    std::vector<RectTransform*> finishPanels;
};

// Upright the finish screen's message and buttons sit at the bottom, centered, over the palette's
// place. In landscape they go beside the picture, where the palette was, scaled to the room there
// (their local positions, which the slide is measured in, stay as they are); a window too narrow
// for that keeps them at the bottom.
// Upright, a window short for its width (an upright 4:3 tablet) leaves less room under the
// picture than the message and the buttons take: they are scaled down to the room there.
void LayoutFinishPanels(ColoringViews& v, const LayoutFrame& frame, float zoneWidth, float pictureWidth,
                        float pictureBottom) {
    const float free = (zoneWidth - pictureWidth) / 2 + (frame.IsLandscape() ? SIDE_PANEL : 0);
    const bool beside = frame.IsLandscape() && free >= FINISH_PANEL_WIDTH / 2;
    float scale = beside ? std::min(1.0f, 0.95f * free / FINISH_PANEL_WIDTH) : 1.0f;
    if (!beside) {
        const float needed = FINISH_CONTENT_TOP + FINISH_AIR;
        scale = std::clamp(pictureBottom / needed, FINISH_MIN_SCALE, 1.0f);
    }
    for (RectTransform* rt : v.finishPanels) {
        if (beside) {
            rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
            // The message and the buttons (local 0 to FINISH_CONTENT_TOP) centered beside the picture.
            const float middle = frame.insets.bottom +
                                 (frame.canvasSize.y - frame.insets.bottom - TOP_BAR - frame.insets.top) / 2;
            rt->anchoredPosition = {-(free - FINISH_PANEL_WIDTH * scale) / 2,
                                    middle - FINISH_CONTENT_TOP * scale / 2};
        } else {
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0};
            rt->anchoredPosition = {0, 0};
        }
        rt->localScale = Vector3{scale, scale, 1};
    }
}

// Upright, the palette runs along the bottom under the picture; in landscape it stands along the
// right edge and the picture at rest takes the height between the top bar and the bottom edge.
void LayoutColoring(ColoringViews& v, const LayoutFrame& frame) {
    const float top = TOP_BAR + frame.insets.top;
    UiBuild::PlaceSpan(v.top->gameObject(), UiBuild::TopWide(top));
    float zoneWidth = frame.canvasSize.x, zoneHeight = frame.canvasSize.y - top;
    if (frame.IsLandscape()) {
        LayoutPalettePanel(v.palette, {PalettePanelLayout::Dock::Side, SIDE_PANEL, frame.canvasSize.y,
                                       frame.insets.bottom, top});
        UiBuild::PlaceSpan(v.zone->gameObject(),
                           UiBuild::FullRect({0, frame.insets.bottom}, {SIDE_PANEL, top}));
        zoneWidth -= SIDE_PANEL;
        zoneHeight -= frame.insets.bottom;
    } else {
        const float bottom = GameController::BOTTOM_PANEL_HEIGHT_NO_BANNER;
        LayoutPalettePanel(v.palette, {PalettePanelLayout::Dock::Bottom, frame.canvasSize.x, bottom,
                                       frame.insets.bottom, 0});
        UiBuild::PlaceSpan(v.zone->gameObject(),
                           UiBuild::FullRect({0, bottom + frame.insets.bottom}, {0, top}));
        zoneHeight -= bottom + frame.insets.bottom;
    }
    // The resting scale; a picture zoomed in keeps its zoom relative to rest, about the zone's middle.
    // Upright the picture rests 1000 units wide unless the window is too short for that.
    float room = std::min(zoneWidth, zoneHeight - 2 * UIZoomImage::OFFSET_FROM_BUTTON_CONTROL);
    float rest = std::max(0.05f, room * LANDSCAPE_PICTURE_SHARE / PICTURE_SIDE);
    if (!frame.IsLandscape())
        rest = std::min(1000.0f / PICTURE_SIDE, rest);
    // The picture rests OFFSET_FROM_BUTTON_CONTROL below the zone's middle.
    const float zoneBottom = frame.IsLandscape()
                                 ? frame.insets.bottom
                                 : GameController::BOTTOM_PANEL_HEIGHT_NO_BANNER + frame.insets.bottom;
    const float pictureBottom =
        zoneBottom + (zoneHeight - rest * PICTURE_SIDE) / 2 - UIZoomImage::OFFSET_FROM_BUTTON_CONTROL;
    LayoutFinishPanels(v, frame, zoneWidth, rest * PICTURE_SIDE, pictureBottom);
    UIZoomImage* zoom = v.zoom;
    if (zoom->defaultInitScale != rest) {
        float ratio = rest / zoom->defaultInitScale;
        zoom->defaultInitScale = rest;
        if (auto* rt = zoom->GetComponent<RectTransform>()) {
            rt->localScale = Vector3{rt->localScale.x * ratio, rt->localScale.y * ratio, rt->localScale.z};
            // Offsets from the resting place scale; a picture at rest stays exactly at rest.
            const Vector2 restAt{0, UIZoomImage::OFFSET_POSITION_Y};
            rt->anchoredPosition = restAt + (rt->anchoredPosition - restAt) * ratio;
        }
    }
}

// The picture: the canvas under the line art, moved and zoomed together, in its touch zone.
struct PictureZone {
    RectTransform* zone = nullptr;
    UIZoomImage* zoom = nullptr;
};

PictureZone BuildPictureZone(GameObject* root, GameController* controller) {
    GameObject* zoneObject = root->CreateChild("pnlTouchZone");
    auto* zone = UiBuild::PlaceSpan(zoneObject, UiBuild::FullRect());
    zoneObject->AddComponent<RectMask2D>();
    // Over the picture the mouse shows what a click does: fill, or pick a color with the eyedropper.
    zoneObject->AddComponent<CursorArea>()->cursor = PointerCursor::Fill;
    controller->pnlTouchZone = zone;

    GameObject* zoomObject = zoneObject->CreateChild("uiZoomImage");
    UiBuild::Place(zoomObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {PICTURE_SIDE, PICTURE_SIDE}});
    auto* zoom = zoomObject->AddComponent<UIZoomImage>();
    zoom->touchZone = zone;
    zoom->initialScale = Vector3::one();
    zoom->defaultInitScale = 1000.0f / PICTURE_SIDE;
    zoom->recenterDuration = 0.3f;
    zoom->zoomDuration = 0.3f;
    zoom->gameController = controller;
    zoom->DisableTouchListener();
    controller->uiZoomImage = zoom;
    zoomObject->SetActive(false); // shown once the picture is loaded
    auto layer = [&](const std::string& name) {
        GameObject* object = zoomObject->CreateChild(name);
        UiBuild::Place(object, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {PICTURE_SIDE, PICTURE_SIDE}});
        auto* image = object->AddComponent<Image>();
        image->color = Color::clear(); // shown once the picture is loaded
        return image;
    };
    GameObject* sheet = zoomObject->CreateChild("Sheet");
    sheet->AddComponent<RectTransform>()->StretchToParent();
    sheet->AddComponent<Image>()->color = Color::white();
    controller->fillImage = layer("fillImage");
    controller->mapLayer = layer("mapLayer");
    controller->mapLayer->color = Color::white();
    controller->fillTopImage = layer("fillTopImage");
    controller->fillTopImage->raycastTarget = false;

    return {zone, zoom};
}

// The bar of Back, Undo, zoom reset, music and Done.
RectTransform* BuildTopBar(GameObject* root, GameController* controller) {
    GameObject* top = root->CreateChild("topControlPanel");
    auto* topRect = UiBuild::PlaceSpan(top, UiBuild::TopWide(TOP_BAR));
    auto* bar = top->AddComponent<Image>();
    bar->color = Theme::CARD;
    controller->topControlPanel = topRect;
    // The buttons hang from the bar's foot, so a status bar above them only makes the bar taller.
    const Vector2 left{0, 0}, middle{0.5f, 0}, right{1, 0};
    float y = TOP_BAR / 2;
    auto* back = BuildIconButton(top, "buttonBack", "back", left, {BAR_MARGIN + ICON_BUTTON / 2, y});
    back->onClick.AddListener([controller] { controller->OnButtonBackClicked(); });
    controller->buttonBack = back->gameObject();
    auto* undo = BuildIconButton(top, "buttonUndo", "undo", left, {BAR_MARGIN * 2 + ICON_BUTTON * 1.5f, y});
    undo->onClick.AddListener([controller] { controller->OnButtonUndoClicked(); });
    undo->colorTint = true;
    undo->disabledColor = Color(1, 1, 1, 0.6f); // the disc fades rather than darkens
    controller->buttonUndo = undo;
    auto* zoomOut = BuildIconButton(top, "btnZoomIn", "zoom_reset", middle, {0, y});
    zoomOut->onClick.AddListener([controller] { controller->OnButtonZoomOutClicked(); });
    zoomOut->gameObject()->SetActive(false);
    controller->btnZoomIn = zoomOut->gameObject();
    auto* settings =
        BuildIconButton(top, "btnSetting", "music", right, {-(BAR_MARGIN * 2 + ICON_BUTTON * 1.5f), y});
    settings->onClick.AddListener([controller] { controller->OnButtonSettingClicked(); });
    controller->btnSetting = settings->gameObject();
    auto* done = BuildIconButton(top, "buttonDone", "done", right, {-(BAR_MARGIN + ICON_BUTTON / 2), y},
                                 Theme::ACCENT, Theme::ON_ACCENT);
    done->onClick.AddListener([controller] { controller->OnButtonDoneClicked(); });
    controller->buttonDone = done->gameObject();

    return topRect;
}

} // namespace

void BuildColoringScene(Engine& engine, const PlatformServices* platform) {
    GameObject* root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    auto* adaptive = root->AddComponent<AdaptiveCanvas>();
    auto* controller = root->AddComponent<GameController>();
    controller->platform = platform;
    controller->canvas = canvas;
    controller->materials = WorkMaterials::Create();
    controller->shareTitle = "My picture from Tintara";
    controller->shareContent = "I colored this in Tintara #Tintara";
    controller->andStoreUrl = "https://tintara.example/app";
    controller->phoneStorageFolder = "Tintara";

    GameObject* background = root->CreateChild("Background");
    background->AddComponent<RectTransform>()->StretchToParent();
    auto* paper = background->AddComponent<Image>();
    paper->color = Theme::PAPER;
    paper->raycastTarget = false;

    PictureZone picture = BuildPictureZone(root, controller);
    RectTransform* topRect = BuildTopBar(root, controller);

    // The palette.
    PalettePanel palette = BuildPalettePanel(
        root, {PalettePanelLayout::Dock::Bottom, 1080, GameController::BOTTOM_PANEL_HEIGHT_NO_BANNER, 0, 0});
    controller->panelColorController = palette.controller;
    controller->colorPanel = palette.root->GetComponent<RectTransform>();
    controller->baseColorPanel = palette.controller->baseColorList;
    controller->extendColorPanel = palette.controller->extendColorList;
    controller->btnPickColor = palette.btnPickColor;
    controller->baseColorButtonTemplate = [](GameObject* row, int index, Color color) {
        return BuildBaseColorButton(row, index, color);
    };
    controller->extendColorButtonTemplate = [](GameObject* row, int index) {
        return BuildExtendColorButton(row, index);
    };
    auto panelLook = std::make_shared<PalettePanel>(palette);
    CursorArea* pictureCursor = controller->pnlTouchZone->gameObject()->GetComponent<CursorArea>();
    controller->showPickColorState = [panelLook, pictureCursor](bool on) {
        SetPickColorLook(*panelLook, on);
        pictureCursor->cursor = on ? PointerCursor::ColorPicker : PointerCursor::Fill;
    };
    palette.btnPickColor->onClick.AddListener([controller] { controller->OnButtonPickClicked(); });

    // The finish's celebration, over the picture and under the finish panel's buttons.
    controller->confettiEffect = Celebration::Build(*root)->gameObject();
    FinishPanelViews finish = BuildFinishPanel(root, controller);

    // The curtain of scene changes, then the dialogs over everything.
    // Opaque from the first frame, so the picture decodes under it; a short fade, so it takes taps soon.
    BuildPanelBlockTouch(*root, CurtainStart::Shown)->fadeDuration = CURTAIN_FADE_SECONDS;
    DialogLayerSettings dialogs;
    if (platform && platform->urlOpener) {
        UrlOpener* opener = platform->urlOpener;
        dialogs.openUrl = [opener](const std::string& url) { opener->OpenUrl(url); };
    }
    DialogManager* dialogManager = BuildDialogLayer(*root, dialogs);
    dialogManager->onSelectMusicDialogClosed = [controller] { controller->OnSelectMusicDialogClosed(); };
    // The bottom holds the palette, then the finish's message and buttons: toasts go where the bar was.
    dialogManager->toastsAtTop = true;
    dialogManager->toastInset = 120;

    auto views = std::make_shared<ColoringViews>(
        ColoringViews{picture.zone, topRect, picture.zoom, palette, {finish.content, finish.buttons}});
    adaptive->onLayout.push_back([views](const LayoutFrame& frame) { LayoutColoring(*views, frame); });
    adaptive->Apply();
}
