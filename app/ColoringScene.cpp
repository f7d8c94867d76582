#include "app/ColoringScene.h"

#include <string>

#include "coloring/scene/Celebration.h"
#include "coloring/scene/GameController.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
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
#include "view/FunctionButton.h"
#include "view/PaletteArt.h"
#include "view/PalettePanelBuilder.h"
#include "view/PanelColorController.h"
#include "view/UIZoomImage.h"

namespace {

// Canvas units (the scaler maps 1080 of them to the window's width).
constexpr float TOP_BAR = 160;
constexpr float ICON_BUTTON = 112;
constexpr float ICON = 64;
constexpr float BAR_MARGIN = 28;
constexpr float PICTURE_SIDE = 2048;
constexpr float FUNCTION_BUTTON = 150;
constexpr float FINISH_PANEL_HEIGHT = 700;
constexpr float FUNCTION_ROW_Y = 180; // where the finish buttons come to rest, from the bottom; their
                                      // captions hang below, clear of the edge

const Color PAPER{0.95f, 0.95f, 0.97f, 1};
const Color BAR{1, 1, 1, 1};
const Color INK{0.17f, 0.17f, 0.2f, 1};
const Color ACCENT{0.24f, 0.48f, 1.0f, 1};

Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, int size, Color color) {
    GameObject* object = parent->CreateChild(name);
    object->AddComponent<RectTransform>()->StretchToParent();
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// A round button with a white disc and an icon in ink; the disc is the hit area.
Button* BuildIconButton(GameObject* parent, const std::string& name, const std::string& icon, Vector2 anchor,
                        Vector2 position, const std::shared_ptr<Sprite>& disc) {
    GameObject* object = parent->CreateChild(name);
    UiBuild::Place(object, {anchor, {0.5f, 0.5f}, position, {ICON_BUTTON, ICON_BUTTON}});
    auto* background = object->AddComponent<Image>();
    background->sprite = disc;
    background->color = Color(0.94f, 0.94f, 0.96f, 1);
    GameObject* glyph = object->CreateChild("Icon");
    UiBuild::Place(glyph, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {ICON, ICON}});
    auto* image = glyph->AddComponent<Image>();
    image->sprite = PaletteArt::Icon(icon);
    image->color = INK;
    image->raycastTarget = false;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = background;
    button->colorTint = true;
    return button;
}

// A finish-screen button: a colored disc with an icon and a caption under it, sliding up by itself.
FunctionButton* BuildFunctionButton(GameObject* parent, const std::string& name, const std::string& icon,
                                    const std::string& caption, float x, Color color,
                                    const std::shared_ptr<Sprite>& disc, std::function<void()> onClick) {
    GameObject* object = parent->CreateChild(name);
    UiBuild::Place(object,
                   {{0.5f, 0}, {0.5f, 0.5f}, {x, -FUNCTION_BUTTON}, {FUNCTION_BUTTON, FUNCTION_BUTTON}});
    auto* background = object->AddComponent<Image>();
    background->sprite = disc;
    background->color = color;
    GameObject* glyph = object->CreateChild("Icon");
    UiBuild::Place(glyph, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {72, 72}});
    auto* image = glyph->AddComponent<Image>();
    image->sprite = PaletteArt::Icon(icon);
    image->color = Color::white();
    image->raycastTarget = false;
    GameObject* captionObject = object->CreateChild("Caption");
    UiBuild::Place(captionObject, {{0.5f, 0}, {0.5f, 1}, {0, -12}, {220, 56}});
    auto* label = captionObject->AddComponent<Text>();
    label->text = caption;
    label->fontSize = 36;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = INK;
    label->raycastTarget = false;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = background;
    button->colorTint = true;
    button->onClick.AddListener(std::move(onClick));
    auto* slide = object->AddComponent<FunctionButton>();
    slide->duration = 0.35f;
    return slide;
}

} // namespace

void BuildColoringScene(Engine& engine, const PlatformServices* platform) {
    GameObject* root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    auto* controller = root->AddComponent<GameController>();
    controller->platform = platform;
    controller->canvas = canvas;
    controller->materials = WorkMaterials::Create();
    controller->shareTitle = "My picture from Tintara";
    controller->shareContent = "I colored this in Tintara #Tintara";
    controller->andStoreUrl = "https://tintara.example/app";
    controller->phoneStorageFolder = "Tintara";
    auto disc = PaletteArt::RoundedRect(128, 64);

    GameObject* background = root->CreateChild("Background");
    background->AddComponent<RectTransform>()->StretchToParent();
    auto* paper = background->AddComponent<Image>();
    paper->color = PAPER;
    paper->raycastTarget = false;

    // The picture: the canvas under the line art, moved and zoomed together.
    GameObject* zoneObject = root->CreateChild("pnlTouchZone");
    auto* zone = zoneObject->AddComponent<RectTransform>();
    zone->StretchToParent();
    zone->SetOffsetMin({0, GameController::BOTTOM_PANEL_HEIGHT_NO_BANNER});
    zone->SetOffsetMax({0, -TOP_BAR});
    zoneObject->AddComponent<RectMask2D>();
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

    // The top bar.
    GameObject* top = root->CreateChild("topControlPanel");
    auto* topRect = UiBuild::Place(top, {{0, 1}, {0.5f, 1}, {}, {0, TOP_BAR}});
    topRect->anchorMax = {1, 1};
    auto* bar = top->AddComponent<Image>();
    bar->color = BAR;
    controller->topControlPanel = topRect;
    float y = -TOP_BAR / 2;
    auto* back = BuildIconButton(top, "buttonBack", "back", {0, 1}, {BAR_MARGIN + ICON_BUTTON / 2, y}, disc);
    back->onClick.AddListener([controller] { controller->OnButtonBackClicked(); });
    controller->buttonBack = back->gameObject();
    auto* undo =
        BuildIconButton(top, "buttonUndo", "undo", {0, 1}, {BAR_MARGIN * 2 + ICON_BUTTON * 1.5f, y}, disc);
    undo->onClick.AddListener([controller] { controller->OnButtonUndoClicked(); });
    undo->colorTint = true;
    undo->disabledColor = Color(1, 1, 1, 0.6f); // the disc fades rather than darkens
    controller->buttonUndo = undo;
    auto* zoomOut = BuildIconButton(top, "btnZoomIn", "zoom_reset", {0.5f, 1}, {0, y}, disc);
    zoomOut->onClick.AddListener([controller] { controller->OnButtonZoomOutClicked(); });
    zoomOut->gameObject()->SetActive(false);
    controller->btnZoomIn = zoomOut->gameObject();
    auto* settings = BuildIconButton(top, "btnSetting", "music", {1, 1},
                                     {-(BAR_MARGIN * 2 + ICON_BUTTON * 1.5f), y}, disc);
    settings->onClick.AddListener([controller] { controller->OnButtonSettingClicked(); });
    controller->btnSetting = settings->gameObject();
    auto* done =
        BuildIconButton(top, "buttonDone", "done", {1, 1}, {-(BAR_MARGIN + ICON_BUTTON / 2), y}, disc);
    done->onClick.AddListener([controller] { controller->OnButtonDoneClicked(); });
    if (auto* image = done->GetComponent<Image>())
        image->color = ACCENT;
    if (auto* icon = done->gameObject()->Find("Icon"))
        icon->GetComponent<Image>()->color = Color::white();
    controller->buttonDone = done->gameObject();

    // The palette.
    PalettePanel palette = BuildPalettePanel(root, {1080, GameController::BOTTOM_PANEL_HEIGHT_NO_BANNER, 0});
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
    controller->showPickColorState = [panelLook](bool on) { SetPickColorLook(*panelLook, on); };
    palette.btnPickColor->onClick.AddListener([controller] { controller->OnButtonPickClicked(); });

    // The finish's celebration, over the picture and under the finish panel's buttons.
    controller->confettiEffect = Celebration::Build(*root)->gameObject();

    // The finish panel: a message and the five sliding buttons; hidden until Done.
    GameObject* finished = root->CreateChild("pnlControlFinishedGame");
    finished->AddComponent<RectTransform>()->StretchToParent();
    auto* finishedGroup = finished->AddComponent<CanvasGroup>();
    finishedGroup->alpha = 0;
    finishedGroup->blocksRaycasts = false;
    finishedGroup->interactable = false;
    controller->pnlControlFinishedGame = finished;
    GameObject* blocker = finished->CreateChild("panelFinishedBlockTouch");
    blocker->AddComponent<RectTransform>()->StretchToParent();
    blocker->AddComponent<Image>()->color = Color::clear();
    controller->panelFinishedBlockTouch = blocker;

    // The message and the buttons sit in two bottom panels of one size, so their local positions
    // compare (the slide length is measured between them) whatever the screen's height.
    auto bottomPanel = [&](const std::string& name) {
        GameObject* panel = finished->CreateChild(name);
        UiBuild::Place(panel, {{0.5f, 0}, {0.5f, 0}, {}, {1080, FINISH_PANEL_HEIGHT}});
        return panel;
    };
    GameObject* content = bottomPanel("pnlFinishedContent");
    GameObject* anchor = content->CreateChild("anchorObject");
    controller->anchorObject =
        UiBuild::Place(anchor, {{0.5f, 0}, {0.5f, 0.5f}, {0, FUNCTION_ROW_Y}, {10, 10}});

    GameObject* message = content->CreateChild("pnlMessage");
    UiBuild::Place(message, {{0.5f, 0}, {0.5f, 0.5f}, {0, FUNCTION_ROW_Y + 220}, {860, 120}});
    message->AddComponent<CanvasGroup>()->alpha = 0;
    auto* messageCard = message->AddComponent<Image>();
    messageCard->sprite = PaletteArt::RoundedRect(128, 44);
    messageCard->type = Image::Type::Sliced;
    messageCard->color = Color::white();
    AddLabel(message, "Title", "Well done!", 64, INK);
    auto* fade = message->AddComponent<FadePanel>();
    controller->pnlMessage = fade;

    GameObject* more = bottomPanel("panelMoreButton");
    controller->panelMoreButton = more;
    more->SetActive(false); // the finish panel shows it
    const float step = 200;
    controller->buttonInstagram = BuildFunctionButton(
        more, "buttonInstagram", "replay", "Replay", -2 * step, Color(0.55f, 0.36f, 0.96f, 1), disc,
        [controller] { controller->OnButtonShareInstagramClicked(); });
    controller->buttonShare = BuildFunctionButton(more, "buttonShare", "share", "Share", -step, ACCENT, disc,
                                                  [controller] { controller->OnButtonShareClicked(); });
    controller->buttonSave =
        BuildFunctionButton(more, "buttonSave", "save", "Save", 0, Color(0.18f, 0.72f, 0.44f, 1), disc,
                            [controller] { controller->OnButtonSaveClicked(); });
    controller->buttonRestart =
        BuildFunctionButton(more, "buttonRestart", "restart", "Restart", step, Color(1.0f, 0.58f, 0.2f, 1),
                            disc, [controller] { controller->OnButtonRestartClicked(); });
    controller->buttonNext =
        BuildFunctionButton(more, "buttonNext", "next", "Next", 2 * step, Color(0.93f, 0.3f, 0.45f, 1), disc,
                            [controller] { controller->OnButtonNextClicked(); });
    // The hashtag button shows the sign itself; a share glyph here would read as a second Share.
    auto* hashtag = BuildIconButton(message, "btnHashtag", "share", {1, 0.5f}, {-80, 0}, disc);
    hashtag->onClick.AddListener([controller] { controller->OnButtonCopyHashtagClicked(); });
    hashtag->gameObject()->Find("Icon")->SetActive(false);
    AddLabel(hashtag->gameObject(), "Sign", "#", 56, INK);

    // The curtain of scene changes, then the dialogs over everything.
    // Opaque from the first frame, so the picture decodes under it; a short fade, so it takes taps soon.
    BuildPanelBlockTouch(*root, CurtainStart::Shown)->fadeDuration = 0.15f;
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
}
