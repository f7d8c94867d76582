#include "view/PalettePanelBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "view/BaseColor.h"
#include "view/ExtendColor.h"
#include "view/GlobalConstant.h"
#include "view/PaletteArt.h"
#include "view/PanelColorController.h"
#include "view/Theme.h"

namespace {

// Canvas units.
constexpr float SIDE_MARGIN = 40;
constexpr float SHADE_WIDTH = 80;
constexpr float SHADE_HEIGHT = 96;
constexpr float SHADE_TOP = 54; // from the panel's top edge to the top of a plain shade
constexpr float BASE_ROW_HEIGHT = 100;
constexpr float BASE_ROW_BOTTOM = 40;
constexpr float SWATCH = 70;    // base-color disc
constexpr float RING = 94;      // selection ring around it
constexpr float PICK_SIDE = 96; // eyedropper button
constexpr float PICK_GAP = 24;
constexpr float CARD_RADIUS = 44;
constexpr int SHADE_COUNT = 10;
constexpr int DEFAULT_SHADE = 4;
constexpr int DEFAULT_BASE = 4;
constexpr float HOVER_SCALE = 1.08f;

constexpr Color OUTLINE = Theme::OUTLINE;
constexpr Color PICK_OFF = Theme::QUIET;
constexpr Color PICK_ON = Theme::ACCENT; // the eyedropper is on: the app's accent, as every selection

// Texture pixels of the shared shapes; drawn smaller than this, so edges stay smooth.
constexpr int DISC_PIXELS = 128;
constexpr int CARD_PIXELS = 128;
// Shades are drawn whole at twice their plain size, so only the selected one stretches a little.
constexpr int SHADE_PIXELS_W = 160;
constexpr int SHADE_PIXELS_H = 192;
constexpr float SHADE_RADIUS_PIXELS = 44;

struct Art {
    std::shared_ptr<Sprite> disc = PaletteArt::RoundedRect(DISC_PIXELS, DISC_PIXELS / 2.0f);
    std::shared_ptr<Sprite> discOutline = PaletteArt::RoundedRect(DISC_PIXELS, DISC_PIXELS / 2.0f, 3);
    std::shared_ptr<Sprite> ring = PaletteArt::RoundedRect(DISC_PIXELS, DISC_PIXELS / 2.0f, 7);
    std::shared_ptr<Sprite> pill =
        PaletteArt::RoundedRect(SHADE_PIXELS_W, SHADE_PIXELS_H, SHADE_RADIUS_PIXELS, 0);
    std::shared_ptr<Sprite> pillOutline =
        PaletteArt::RoundedRect(SHADE_PIXELS_W, SHADE_PIXELS_H, SHADE_RADIUS_PIXELS, 4);
    std::shared_ptr<Sprite> card = PaletteArt::RoundedRect(CARD_PIXELS, CARD_RADIUS);
    std::shared_ptr<Sprite> fade = PaletteArt::FadeUp(32);
    std::shared_ptr<Sprite> sparkle = PaletteArt::Sparkle(48);
};

// One set of textures per panel, owned by the panel's root: its images share them, the button
// templates find them from their list, and they go with the panel.
class PaletteArtStore : public Component {
public:
    std::shared_ptr<Art> art = std::make_shared<Art>();
};

std::shared_ptr<Art> ArtOf(GameObject* object) {
    if (auto* store = object->GetComponentInParent<PaletteArtStore>()) {
        return store->art;
    }
    return std::make_shared<Art>(); // a list outside a built panel: its own set
}

Image* AddImage(GameObject* object, std::shared_ptr<Sprite> sprite, Color color, bool sliced = false) {
    auto* image = object->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image->raycastTarget = false;
    return image;
}

// An outline over the parent's edge, stretching with it (the selected shade grows).
void AddOutline(GameObject* parent, std::shared_ptr<Sprite> sprite, bool sliced) {
    GameObject* outline = parent->CreateChild("Outline");
    outline->AddComponent<RectTransform>()->StretchToParent();
    AddImage(outline, std::move(sprite), OUTLINE, sliced);
}

// A sparkle that twinkles: a slow looping scale and fade.
void AddSparkle(GameObject* panel, const char* name, Vector2 anchor, Vector2 position, float side,
                std::shared_ptr<Sprite> sprite, float phase) {
    GameObject* sparkle = panel->CreateChild(name);
    auto* rt = UiBuild::Place(sparkle, {anchor, {0.5f, 0.5f}, position, {side, side}});
    Image* image = AddImage(sparkle, std::move(sprite), Color(1.0f, 0.82f, 0.3f, 1));
    auto* animator = sparkle->AddComponent<Animator>();
    animator->AddState(
        "Twinkle", 2.4f,
        [rt, image, phase](float t) {
            float s = 0.5f + 0.5f * std::sin(6.2831853f * (t + phase));
            rt->localScale = Vector3{0.6f + 0.4f * s, 0.6f + 0.4f * s, 1};
            image->color.a = 0.35f + 0.65f * s;
        },
        true);
    animator->SetDefaultState("Twinkle");
}

float BaseSlotWidth(float rowWidth) {
    return rowWidth / static_cast<float>(GlobalConstant::BaseColors.size());
}

float ShadeGap(float rowWidth) {
    return (rowWidth - SHADE_COUNT * SHADE_WIDTH) / static_cast<float>(SHADE_COUNT - 1);
}

// A small press effect, played when a finger lands on a button.
void AddPressEffect(GameObject* object, Button* button) {
    auto* rt = GetRectTransform(object);
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Press", 0.18f, [rt](float t) {
        float s = 1.0f - 0.08f * std::sin(Mathf::PI * t);
        rt->localScale = Vector3{s, s, 1};
    });
    button->onPointerDown.AddListener([animator] { animator->Play("Press"); });
    // A color under the mouse stands a little larger; the press plays from and back to its size.
    button->onHover.AddListener([rt](bool over) {
        float s = over ? HOVER_SCALE : 1.0f;
        rt->localScale = Vector3{s, s, 1};
    });
}

} // namespace

namespace {

// Side dock: two columns, shades inside, base colors along the edge.
constexpr float SIDE_PADDING = 28;
constexpr float SIDE_COLUMN = 112;
constexpr float SIDE_COLUMN_GAP = 20;

void PlaceBaseButton(GameObject* button, int index, const PalettePanelLayout& layout, float rowLength) {
    float slot = BaseSlotWidth(rowLength);
    float along = slot * (static_cast<float>(index) + 0.5f);
    if (layout.dock == PalettePanelLayout::Dock::Side)
        UiBuild::Place(button, {{0.5f, 1}, {0.5f, 0.5f}, {0, -along}, {SWATCH, SWATCH}});
    else
        UiBuild::Place(button, {{0, 0.5f}, {0.5f, 0.5f}, {along, 0}, {SWATCH, SWATCH}});
}

void PlaceShadeButton(GameObject* button, int index, const PalettePanelLayout& layout, float rowLength) {
    float step = static_cast<float>(index) * (SHADE_WIDTH + ShadeGap(rowLength));
    RectTransform* rt = GetRectTransform(button);
    // The selected shade is taller: keep the height it has.
    float height = rt ? std::max(rt->sizeDelta.y, SHADE_HEIGHT) : SHADE_HEIGHT;
    if (layout.dock == PalettePanelLayout::Dock::Side) {
        float pitch = (rowLength - SHADE_HEIGHT) / static_cast<float>(SHADE_COUNT - 1);
        float y = static_cast<float>(index) * pitch + SHADE_HEIGHT / 2;
        UiBuild::Place(button, {{0.5f, 1}, {0.5f, 0.5f}, {0, -y}, {SHADE_WIDTH, height}});
    } else {
        // Centres from half a shade in: the row's ends meet the list's ends, as the base row's do.
        UiBuild::Place(button, {{0, 0}, {0.5f, 0.5f}, {step + SHADE_WIDTH / 2, 0}, {SHADE_WIDTH, height}});
    }
}

// The row lengths the buttons are spread over, in canvas units.
float BaseRowLength(const PalettePanelLayout& layout) {
    if (layout.dock == PalettePanelLayout::Dock::Side)
        return layout.height - layout.top - 2 * SIDE_PADDING - PICK_SIDE - PICK_GAP - layout.bottomInset;
    return layout.width - 2 * SIDE_MARGIN - PICK_SIDE - PICK_GAP;
}

float ShadeRowLength(const PalettePanelLayout& layout) {
    if (layout.dock == PalettePanelLayout::Dock::Side)
        return BaseRowLength(layout);
    return layout.width - 2 * SIDE_MARGIN;
}

// Which layout a list was last placed for: the button templates read it.
class PaletteDockStore : public Component {
public:
    PalettePanelLayout layout;
};

} // namespace

PalettePanel BuildPalettePanel(GameObject* parent, const PalettePanelLayout& layout) {
    PalettePanel panel;
    GameObject* root = parent->CreateChild("panelColorController");
    root->AddComponent<RectTransform>();
    auto art = root->AddComponent<PaletteArtStore>()->art;
    root->AddComponent<PaletteDockStore>();
    panel.root = root;
    panel.controller = root->AddComponent<PanelColorController>();

    panel.shadow = root->CreateChild("Shadow");
    panel.shadow->AddComponent<RectTransform>();
    AddImage(panel.shadow, art->fade, Color(1, 1, 1, 0.10f));
    panel.card = root->CreateChild("Card");
    panel.card->AddComponent<RectTransform>();
    auto* cardImage = AddImage(panel.card, art->card, Color::white(), true);
    cardImage->raycastTarget = true; // taps on the card's gaps stay off the picture

    panel.extendPanel = root->CreateChild("extendColorPanel");
    panel.extendPanel->AddComponent<RectTransform>();
    GameObject* extendList = panel.extendPanel->CreateChild("extendColorList");
    extendList->AddComponent<RectTransform>()->StretchToParent();
    AddSparkle(panel.extendPanel, "Sparkle1", {0, 1}, {-16, 24}, 34, art->sparkle, 0);
    AddSparkle(panel.extendPanel, "Sparkle2", {1, 0}, {18, -10}, 26, art->sparkle, 0.45f);

    panel.basePanel = root->CreateChild("baseColorPanel");
    panel.basePanel->AddComponent<RectTransform>();
    GameObject* pick = panel.basePanel->CreateChild("btnPickColor");
    pick->AddComponent<RectTransform>();
    panel.pickColorBackground = AddImage(pick, art->disc, PICK_OFF);
    panel.pickColorBackground->raycastTarget = true;
    panel.btnPickColor = pick->AddComponent<Button>();
    AddPressEffect(pick, panel.btnPickColor);
    GameObject* pickIcon = pick->CreateChild("Icon");
    UiBuild::Place(pickIcon, UiBuild::Center({PICK_SIDE * 0.56f, PICK_SIDE * 0.56f}));
    panel.pickColorIcon = AddImage(pickIcon, PaletteArt::Icon("eyedropper"), Theme::INK);
    panel.pickColorIcon->preserveAspect = true;
    if (!panel.pickColorIcon->sprite) {
        // Without the packaged icons a small ink dot still tells the button apart.
        panel.pickColorIcon->sprite = art->disc;
        GetRectTransform(pickIcon)->sizeDelta = {PICK_SIDE * 0.3f, PICK_SIDE * 0.3f};
    }

    panel.baseRow = panel.basePanel->CreateChild("BaseRow");
    panel.baseRow->AddComponent<RectTransform>();
    GameObject* indicator = panel.baseRow->CreateChild("baseColorIndicator");
    // Centred on the row's pivot, so its local position and a button's in the list agree.
    UiBuild::Place(indicator, UiBuild::Center({RING, RING}));
    AddImage(indicator, art->ring, Theme::INK);
    GameObject* baseList = panel.baseRow->CreateChild("baseColorList");
    baseList->AddComponent<RectTransform>()->StretchToParent();
    AddSparkle(panel.basePanel, "Sparkle1", {1, 1}, {16, 8}, 28, art->sparkle, 0.2f);
    AddSparkle(panel.basePanel, "Sparkle2", {0, 0}, {PICK_SIDE + 8, 0}, 22, art->sparkle, 0.7f);

    panel.controller->baseColorList = baseList;
    panel.controller->extendColorList = extendList;
    panel.controller->baseColorPanel = panel.basePanel;
    panel.controller->extendColorPanel = panel.extendPanel;
    panel.controller->baseColorIndicator = GetRectTransform(indicator);
    LayoutPalettePanel(panel, layout);
    return panel;
}

void LayoutPalettePanel(PalettePanel& panel, const PalettePanelLayout& layout) {
    if (!panel.root)
        return;
    panel.root->GetComponent<PaletteDockStore>()->layout = layout;
    const bool side = layout.dock == PalettePanelLayout::Dock::Side;
    GameObject* pick = panel.btnPickColor->gameObject();
    GameObject* indicator = panel.controller->baseColorIndicator->gameObject();
    const float baseLength = BaseRowLength(layout);
    const float shadeLength = ShadeRowLength(layout);
    if (side) {
        const float top = layout.top;
        UiBuild::PlaceSpan(panel.root, UiBuild::RightTall(layout.width, top, 0));
        panel.shadow->SetActive(false);
        // Only the inner upper corner shows rounded; the others reach past the window's edges.
        UiBuild::PlaceSpan(panel.card, UiBuild::FullRect({0, -CARD_RADIUS}, {-CARD_RADIUS, 0}));
        const float right = SIDE_PADDING;
        UiBuild::PlaceSpan(panel.basePanel,
                           UiBuild::Span{{1, 0},
                                         {1, 1},
                                         {-right - SIDE_COLUMN, SIDE_PADDING + layout.bottomInset},
                                         {-right, -SIDE_PADDING},
                                         {0.5f, 1}});
        UiBuild::Place(pick, {{0.5f, 1}, {0.5f, 1}, {0, 0}, {PICK_SIDE, PICK_SIDE}});
        UiBuild::PlaceSpan(panel.baseRow,
                           UiBuild::Span{{0, 0}, {1, 1}, {0, 0}, {0, -(PICK_SIDE + PICK_GAP)}, {0.5f, 0.5f}});
        const float inner = right + SIDE_COLUMN + SIDE_COLUMN_GAP;
        // Top-pivoted: the controller sets the shade column's height to one shade's, from the top.
        UiBuild::PlaceSpan(
            panel.extendPanel,
            UiBuild::Span{{1, 1},
                          {1, 1},
                          {-inner - SIDE_COLUMN, -SIDE_PADDING - PICK_SIDE - PICK_GAP - shadeLength},
                          {-inner, -SIDE_PADDING - PICK_SIDE - PICK_GAP},
                          {0.5f, 1}});
        GetRectTransform(panel.controller->extendColorList)->pivot = {0.5f, 1};
    } else {
        const float height = layout.height + layout.bottomInset;
        UiBuild::Place(panel.root, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {layout.width, height}});
        panel.shadow->SetActive(true);
        UiBuild::Place(panel.shadow,
                       {{0.5f, 1}, {0.5f, 0}, {0, -CARD_RADIUS / 2}, {layout.width, 36 + CARD_RADIUS / 2}});
        // The lower corners reach below the screen edge: only the upper ones show rounded.
        UiBuild::Place(panel.card,
                       {{0.5f, 0}, {0.5f, 0}, {0, -CARD_RADIUS}, {layout.width, height + CARD_RADIUS}});
        UiBuild::Place(panel.extendPanel,
                       {{0.5f, 1}, {0.5f, 1}, {0, -SHADE_TOP}, {shadeLength, SHADE_HEIGHT}});
        GetRectTransform(panel.extendPanel)->pivot = {0.5f, 0.5f};
        GetRectTransform(panel.controller->extendColorList)->pivot = {0.5f, 0.5f};
        UiBuild::Place(panel.basePanel, {{0.5f, 0},
                                         {0.5f, 0},
                                         {0, BASE_ROW_BOTTOM + layout.bottomInset},
                                         {shadeLength, BASE_ROW_HEIGHT}});
        UiBuild::Place(pick, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {PICK_SIDE, PICK_SIDE}});
        UiBuild::PlaceSpan(panel.baseRow, UiBuild::FullRect({PICK_SIDE + PICK_GAP, 0}, {}));
    }
    // The shade list fills its new frame, then stands one shade tall as on a fresh start.
    RectTransform* shadeList = GetRectTransform(panel.controller->extendColorList);
    Vector2 shadePivot = shadeList->pivot;
    shadeList->StretchToParent();
    shadeList->pivot = shadePivot;
    panel.controller->FitShadeList();
    // The buttons already built move with the rows; the marker follows its button.
    const auto& bases = panel.controller->baseColorList->children();
    for (size_t i = 0; i < bases.size(); ++i)
        PlaceBaseButton(bases[i].get(), static_cast<int>(i), layout, baseLength);
    const auto& shades = panel.controller->extendColorList->children();
    for (size_t i = 0; i < shades.size(); ++i)
        PlaceShadeButton(shades[i].get(), static_cast<int>(i), layout, shadeLength);
    int selected = panel.controller->GetBaseColorSelectedIndex();
    if (selected < 0 || selected >= static_cast<int>(bases.size()))
        selected = DEFAULT_BASE;
    float along = BaseSlotWidth(baseLength) * (static_cast<float>(selected) + 0.5f) - baseLength / 2;
    GetRectTransform(indicator)->anchoredPosition = side ? Vector2{0, -along} : Vector2{along, 0};
}

namespace {

// A list outside a built panel is a bottom row of its own width.
PalettePanelLayout LayoutOf(GameObject* list) {
    if (auto* store = list->GetComponentInParent<PaletteDockStore>())
        return store->layout;
    return {};
}

float BaseLengthOf(GameObject* list) {
    if (list->GetComponentInParent<PaletteDockStore>())
        return BaseRowLength(LayoutOf(list));
    return GetRectTransform(list)->size().x;
}

float ShadeLengthOf(GameObject* list) {
    if (list->GetComponentInParent<PaletteDockStore>())
        return ShadeRowLength(LayoutOf(list));
    return GetRectTransform(list)->size().x;
}

} // namespace

GameObject* BuildBaseColorButton(GameObject* baseColorList, int index, Color color) {
    auto art = ArtOf(baseColorList);
    GameObject* button = baseColorList->CreateChild("BaseColor" + std::to_string(index));
    PlaceBaseButton(button, index, LayoutOf(baseColorList), BaseLengthOf(baseColorList));
    Image* disc = AddImage(button, art->disc, color);
    disc->raycastTarget = true;
    button->AddComponent<BaseColor>()->Index = index;
    AddPressEffect(button, button->AddComponent<Button>());
    AddOutline(button, art->discOutline, false);
    return button;
}

GameObject* BuildExtendColorButton(GameObject* extendColorList, int index) {
    auto art = ArtOf(extendColorList);
    GameObject* button = extendColorList->CreateChild("ExtendColor" + std::to_string(index));
    PlaceShadeButton(button, index, LayoutOf(extendColorList), ShadeLengthOf(extendColorList));
    Image* pill = AddImage(button, art->pill, Color::white());
    pill->raycastTarget = true;
    button->AddComponent<ExtendColor>()->Index = index;
    AddPressEffect(button, button->AddComponent<Button>());
    AddOutline(button, art->pillOutline, false);
    return button;
}

void AddPaletteButtons(PalettePanel& panel, std::function<void(Color)> onColorSelected, int firstBaseColor) {
    PanelColorController* controller = panel.controller;
    auto report = std::make_shared<std::function<void(Color)>>(std::move(onColorSelected));
    for (int i = 0; i < static_cast<int>(GlobalConstant::BaseColors.size()); ++i) {
        GameObject* b = BuildBaseColorButton(controller->baseColorList, i, GlobalConstant::BaseColors[i]);
        b->GetComponent<Button>()->onClick.AddListener([controller, report, i] {
            Color c = controller->SelectColor(i, DEFAULT_SHADE);
            if (*report)
                (*report)(c);
        });
    }
    for (int s = 0; s < SHADE_COUNT; ++s) {
        GameObject* b = BuildExtendColorButton(controller->extendColorList, s);
        b->GetComponent<Button>()->onClick.AddListener([controller, report, s] {
            Color c = controller->SelectColor(controller->GetBaseColorSelectedIndex(), s);
            if (*report)
                (*report)(c);
        });
    }
    Color first = controller->SelectColor(firstBaseColor, DEFAULT_SHADE);
    if (*report)
        (*report)(first);
}

void SetPickColorLook(PalettePanel& panel, bool on) {
    if (panel.pickColorBackground)
        panel.pickColorBackground->color = on ? PICK_ON : PICK_OFF;
    if (panel.pickColorIcon)
        panel.pickColorIcon->color = on ? Color::white() : Theme::INK;
}
