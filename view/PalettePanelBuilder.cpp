#include "view/PalettePanelBuilder.h"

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

const Color INK{0.17f, 0.17f, 0.2f, 1};
const Color OUTLINE{0, 0, 0, 0.12f};
const Color PICK_OFF{0.94f, 0.94f, 0.96f, 1};
const Color PICK_ON{0.24f, 0.48f, 1.0f, 1};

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
}

} // namespace

PalettePanel BuildPalettePanel(GameObject* parent, const PalettePanelLayout& layout) {
    PalettePanel panel;
    const float height = layout.height + layout.bottomInset;
    GameObject* root = parent->CreateChild("panelColorController");
    UiBuild::Place(root, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {layout.width, height}});
    auto art = root->AddComponent<PaletteArtStore>()->art;
    panel.root = root;
    panel.controller = root->AddComponent<PanelColorController>();

    GameObject* shadow = root->CreateChild("Shadow");
    UiBuild::Place(shadow,
                   {{0.5f, 1}, {0.5f, 0}, {0, -CARD_RADIUS / 2}, {layout.width, 36 + CARD_RADIUS / 2}});
    AddImage(shadow, art->fade, Color(1, 1, 1, 0.10f));
    GameObject* card = root->CreateChild("Card");
    // The lower corners reach below the screen edge: only the upper ones show rounded.
    UiBuild::Place(card, {{0.5f, 0}, {0.5f, 0}, {0, -CARD_RADIUS}, {layout.width, height + CARD_RADIUS}});
    auto* cardImage = AddImage(card, art->card, Color::white(), true);
    cardImage->raycastTarget = true; // taps on the card's gaps stay off the picture

    const float rowWidth = layout.width - 2 * SIDE_MARGIN;
    GameObject* extendPanel = root->CreateChild("extendColorPanel");
    UiBuild::Place(extendPanel, {{0.5f, 1}, {0.5f, 1}, {0, -SHADE_TOP}, {rowWidth, SHADE_HEIGHT}});
    GameObject* extendList = extendPanel->CreateChild("extendColorList");
    // Bottom-pivoted so that the taller selected shade rises above the row, not below it.
    auto* extendRect = extendList->AddComponent<RectTransform>();
    extendRect->StretchToParent();
    AddSparkle(extendPanel, "Sparkle1", {0, 1}, {-16, 24}, 34, art->sparkle, 0);
    AddSparkle(extendPanel, "Sparkle2", {1, 0}, {18, -10}, 26, art->sparkle, 0.45f);

    GameObject* basePanel = root->CreateChild("baseColorPanel");
    UiBuild::Place(
        basePanel,
        {{0.5f, 0}, {0.5f, 0}, {0, BASE_ROW_BOTTOM + layout.bottomInset}, {rowWidth, BASE_ROW_HEIGHT}});
    GameObject* pick = basePanel->CreateChild("btnPickColor");
    UiBuild::Place(pick, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {PICK_SIDE, PICK_SIDE}});
    panel.pickColorBackground = AddImage(pick, art->disc, PICK_OFF);
    panel.pickColorBackground->raycastTarget = true;
    panel.btnPickColor = pick->AddComponent<Button>();
    AddPressEffect(pick, panel.btnPickColor);
    GameObject* pickIcon = pick->CreateChild("Icon");
    UiBuild::Place(pickIcon, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PICK_SIDE * 0.56f, PICK_SIDE * 0.56f}});
    panel.pickColorIcon = AddImage(pickIcon, PaletteArt::Icon("eyedropper"), INK);
    panel.pickColorIcon->preserveAspect = true;
    if (!panel.pickColorIcon->sprite) {
        // Without the packaged icons a small ink dot still tells the button apart.
        panel.pickColorIcon->sprite = art->disc;
        GetRectTransform(pickIcon)->sizeDelta = {PICK_SIDE * 0.3f, PICK_SIDE * 0.3f};
    }

    GameObject* baseRow = basePanel->CreateChild("BaseRow");
    auto* baseRowRect = baseRow->AddComponent<RectTransform>();
    baseRowRect->StretchToParent();
    baseRowRect->SetOffsetMin({PICK_SIDE + PICK_GAP, 0});
    GameObject* indicator = baseRow->CreateChild("baseColorIndicator");
    // Centred on the row's pivot, so its local x and a button's local x in the list agree.
    UiBuild::Place(indicator, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {RING, RING}});
    AddImage(indicator, art->ring, INK);
    GameObject* baseList = baseRow->CreateChild("baseColorList");
    baseList->AddComponent<RectTransform>()->StretchToParent();
    AddSparkle(basePanel, "Sparkle1", {1, 1}, {16, 8}, 28, art->sparkle, 0.2f);
    AddSparkle(basePanel, "Sparkle2", {0, 0}, {PICK_SIDE + 8, 0}, 22, art->sparkle, 0.7f);

    panel.controller->baseColorList = baseList;
    panel.controller->extendColorList = extendList;
    panel.controller->baseColorPanel = basePanel;
    panel.controller->extendColorPanel = extendPanel;
    panel.controller->baseColorIndicator = GetRectTransform(indicator);
    // Until the first selection the marker sits under the default base color.
    float rowWidthBase = rowWidth - PICK_SIDE - PICK_GAP;
    float slot = BaseSlotWidth(rowWidthBase);
    GetRectTransform(indicator)->anchoredPosition = {slot * (DEFAULT_BASE + 0.5f) - rowWidthBase / 2, 0};
    return panel;
}

GameObject* BuildBaseColorButton(GameObject* baseColorList, int index, Color color) {
    auto art = ArtOf(baseColorList);
    float rowWidth = GetRectTransform(baseColorList)->size().x;
    float slot = BaseSlotWidth(rowWidth);
    GameObject* button = baseColorList->CreateChild("BaseColor" + std::to_string(index));
    UiBuild::Place(
        button, {{0, 0.5f}, {0.5f, 0.5f}, {slot * (static_cast<float>(index) + 0.5f), 0}, {SWATCH, SWATCH}});
    Image* disc = AddImage(button, art->disc, color);
    disc->raycastTarget = true;
    button->AddComponent<BaseColor>()->Index = index;
    AddPressEffect(button, button->AddComponent<Button>());
    AddOutline(button, art->discOutline, false);
    return button;
}

GameObject* BuildExtendColorButton(GameObject* extendColorList, int index) {
    auto art = ArtOf(extendColorList);
    float rowWidth = GetRectTransform(extendColorList)->size().x;
    float left = static_cast<float>(index) * (SHADE_WIDTH + ShadeGap(rowWidth));
    GameObject* button = extendColorList->CreateChild("ExtendColor" + std::to_string(index));
    UiBuild::Place(button, {{0, 0}, {0, 0}, {left, 0}, {SHADE_WIDTH, SHADE_HEIGHT}});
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
        panel.pickColorIcon->color = on ? Color::white() : INK;
}
