#include "services/SettingsPanelBuilder.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "services/SettingButtonController.h"
#include "services/SettingsController.h"
#include "services/SettingsSprites.h"
#include "services/UiKit.h"
#include "view/Theme.h"

namespace {

// Canvas units (1080 across a phone held upright).
constexpr float SIDE_MARGIN = 48;
constexpr float TITLE_HEIGHT = 180;
constexpr float ROW_HEIGHT = 150;
constexpr float ROW_INSET = 44;
constexpr float CARD_GAP = 56;
constexpr float TOGGLE_WIDTH = 104;
constexpr float TOGGLE_HEIGHT = 64;
constexpr float SWATCH = 76;
constexpr float CHOOSER_SWATCH = 168;
constexpr float CHOOSER_WIDTH = 880;
constexpr float CHOOSER_HEIGHT = 560;

constexpr Color PAGE = Theme::PAPER;
constexpr Color INK = Theme::INK;
constexpr Color SEPARATOR = Theme::HAIRLINE;
constexpr Color DIM = Theme::DIM;

GameObject* Place(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject* object = parent->CreateChild(name);
    auto* rt = object->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return object;
}

Image* AddImage(GameObject* object, std::shared_ptr<Sprite> sprite, Color color, bool raycast = false) {
    auto* image = object->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

// Makes the object a button; one without a graphic gets a clear one to be hit.
void OnClick(GameObject* object, std::function<void()> handler) {
    if (!object->GetComponent<Graphic>()) {
        AddImage(object, nullptr, Color::clear(), true);
    }
    object->AddComponent<Button>()->onClick.AddListener(std::move(handler));
}

// A white rounded card across the page holding rows from its top down, with hairlines between.
class Card {
public:
    Card(GameObject* page, const std::string& name, const SettingsSprites& sprites, float top, int rows)
        : height(ROW_HEIGHT * static_cast<float>(rows)) {
        object = Place(page, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * SIDE_MARGIN, height});
        Image* back = AddImage(object, sprites.card, Color::white());
        back->type = Image::Type::Sliced;
    }

    // A row with its label; the row itself is the button when it gets a handler.
    GameObject* AddRow(const std::string& name, const std::string& label) {
        float y = -ROW_HEIGHT * static_cast<float>(rowCount);
        if (rowCount > 0) {
            GameObject* line = Place(object, name + "Separator", {0, 1}, {1, 1}, {0.5f, 0.5f},
                                     {ROW_INSET / 2, y}, {-ROW_INSET, 2});
            AddImage(line, nullptr, SEPARATOR);
        }
        ++rowCount;
        GameObject* row = Place(object, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, ROW_HEIGHT});
        GameObject* text =
            Place(row, "Label", {0, 0}, {1, 1}, {0, 0.5f}, {ROW_INSET, 0}, {-2 * ROW_INSET, 0});
        UiKit::Label(UiBuild::StretchedChild(text, "Text"), label,
                     {46, INK, TextAnchor::MiddleLeft, false, 1, true});
        return row;
    }

    float Bottom(float top) const { return top + height; }

    GameObject* object;

private:
    float height;
    int rowCount = 0;
};

// Something at the row's right end: a switch, a swatch, an arrow.
GameObject* PlaceAtEnd(GameObject* row, const std::string& name, Vector2 size) {
    return Place(row, name, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-ROW_INSET + 8, 0}, size);
}

void AddChevron(GameObject* row, const SettingsSprites& sprites) {
    GameObject* chevron = PlaceAtEnd(row, "Chevron", {44, 44});
    row->AddComponent<SettingButtonController>()->imgThumb =
        AddImage(chevron, sprites.chevron, Color::white());
}

void BuildChooser(GameObject* page, SettingsController* controller, const SettingsSprites& sprites) {
    GameObject* overlay = UiBuild::StretchedChild(page, "panelBlockTouch");
    controller->panelBlockTouch = overlay;
    // The backdrop and the card are siblings, so a tap on the card does not close the chooser.
    GameObject* backdrop = UiBuild::StretchedChild(overlay, "Backdrop");
    AddImage(backdrop, nullptr, DIM, true);
    OnClick(backdrop, [controller] { controller->OnButtonCancelSelectColorClick(); });

    GameObject* card = Place(overlay, "ChooserCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                             {CHOOSER_WIDTH, CHOOSER_HEIGHT});
    AddImage(card, sprites.card, Color::white(), true)->type = Image::Type::Sliced;
    GameObject* title = Place(card, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 80});
    UiKit::Label(UiBuild::StretchedChild(title, "Text"), "Highlight color",
                 {50, INK, TextAnchor::MiddleCenter, true, 1, true});

    Image** swatches[] = {&controller->buttonColor1, &controller->buttonColor2, &controller->buttonColor3};
    GameObject** checks[] = {&controller->check1, &controller->check2, &controller->check3};
    const float spacing = CHOOSER_WIDTH / 4;
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i + 1);
        float x = spacing * static_cast<float>(i + 1) - CHOOSER_WIDTH / 2;
        GameObject* swatch = Place(card, "buttonColor" + n, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 10},
                                   {CHOOSER_SWATCH, CHOOSER_SWATCH});
        *swatches[i] = AddImage(swatch, sprites.circle, Color::white(), true);
        OnClick(swatch, [controller, i] { controller->OnButtonColorClicked(i); });
        GameObject* check = Place(swatch, "check" + n, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-22, -22}, {60, 60});
        AddImage(check, sprites.check, Color::white());
        *checks[i] = check;
    }

    GameObject* cancel =
        Place(card, "buttonCancelSelectColor", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {360, 110});
    UiKit::Label(UiBuild::StretchedChild(cancel, "Text"), "Cancel",
                 {44, Theme::INK_SOFT, TextAnchor::MiddleCenter, false, 1, true});
    OnClick(cancel, [controller] { controller->OnButtonCancelSelectColorClick(); });
    overlay->SetActive(false);
}

} // namespace

SettingsController* BuildSettingsPanel(GameObject& parent, const SettingsPanelValues& values) {
    GameObject* page = UiBuild::StretchedChild(&parent, "pnlSettings");
    AddImage(page, nullptr, PAGE, true);

    SettingsSprites sprites = SettingsSprites::Create(values.accent);
    auto* controller = page->AddComponent<SettingsController>();
    controller->color1 = values.color1;
    controller->color2 = values.color2;
    controller->color3 = values.color3;
    controller->contactUsUrl = values.contactUsUrl;
    // The credits ship with the app's packaged files unless the deployment names a page of its own.
    controller->creditsUrl = !values.creditsUrl.empty() ? values.creditsUrl
                             : Application::streamingAssetsPath.empty()
                                 ? ""
                                 : "file://" + File::Combine(Application::streamingAssetsPath, "CREDITS.txt");
    controller->buttonEnable = sprites.toggleOn;
    controller->buttonDisable = sprites.toggleOff;
    controller->circle = sprites.circle;
    controller->pattern = sprites.pattern;

    GameObject* title = Place(page, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -values.topPadding},
                              {-2 * SIDE_MARGIN - 2 * ROW_INSET, TITLE_HEIGHT});
    UiKit::Label(UiBuild::StretchedChild(title, "Text"), "Settings",
                 {72, INK, TextAnchor::MiddleLeft, true, 1, true});

    struct ToggleRow {
        const char* name;
        const char* label;
        Image* SettingsController::*field;
        void (SettingsController::*handler)();
    };
    const ToggleRow toggles[] = {
        {"buttonEnableSound", "Sound effects", &SettingsController::buttonEnableSound,
         &SettingsController::OnButtonEnableSoundClicked},
        {"buttonEnableMusic", "Music", &SettingsController::buttonEnableMusic,
         &SettingsController::OnButtonEnableMusicClicked},
        {"buttonShowNumber", "Show numbers", &SettingsController::buttonShowNumber,
         &SettingsController::OnButtonShowNumberClicked},
        {"buttonAutoSwitch", "Switch color when done", &SettingsController::buttonAutoSwitch,
         &SettingsController::OnButtonAutoSwitchClicked},
        {"buttonHideColored", "Hide finished pictures", &SettingsController::buttonHideColored,
         &SettingsController::OnButtonHideColoredClicked},
        {"buttonPromotion", "News and offers", &SettingsController::buttonPromotion,
         &SettingsController::OnButtonPromotionClicked},
    };
    float top = values.topPadding + TITLE_HEIGHT;
    Card switches(page, "SwitchesCard", sprites, top, static_cast<int>(std::size(toggles)));
    for (const ToggleRow& t : toggles) {
        GameObject* row = switches.AddRow(std::string(t.name) + "Row", t.label);
        GameObject* toggle = PlaceAtEnd(row, t.name, {TOGGLE_WIDTH * 1.3f, TOGGLE_HEIGHT * 1.3f});
        controller->*t.field = AddImage(toggle, sprites.toggleOn, Color::white(), true);
        toggle->GetComponent<Image>()->preserveAspect = true;
        auto handler = t.handler;
        OnClick(toggle, [controller, handler] { (controller->*handler)(); });
    }

    top = switches.Bottom(top) + CARD_GAP;
    Card more(page, "MoreCard", sprites, top, 4);
    GameObject* highlightRow = more.AddRow("rowHighlight", "Highlight color");
    OnClick(highlightRow, [controller] { controller->OnButtonSelectColorClicked(); });
    GameObject* highlight = PlaceAtEnd(highlightRow, "buttonHighlight", {SWATCH, SWATCH});
    controller->buttonHighlight = AddImage(highlight, sprites.pattern, Color::white(), true);
    OnClick(highlight, [controller] { controller->OnButtonSelectColorClicked(); });

    GameObject* music = more.AddRow("buttonChooseMusic", "Background music");
    AddChevron(music, sprites);
    OnClick(music, [controller] { controller->OnButtonChooseMusicClicked(); });

    GameObject* contact = more.AddRow("buttonContactUs", "Contact us");
    AddChevron(contact, sprites);
    OnClick(contact, [controller] { controller->OnButtonContactUsClicked(); });

    GameObject* credits = more.AddRow("buttonCredits", "Credits");
    AddChevron(credits, sprites);
    OnClick(credits, [controller] { controller->OnButtonCreditsClicked(); });

    BuildChooser(page, controller, sprites);
    return controller;
}

void LayoutSettingsPanel(GameObject& page, SettingsColumns columns, float pageWidth, float bottom) {
    auto* switches = GetRectTransform(page.Find("SwitchesCard"));
    auto* more = GetRectTransform(page.Find("MoreCard"));
    if (!switches || !more)
        return;
    // The cards keep their built size; only their anchors, place and scale change here.
    const float top = -switches->anchoredPosition.y;
    const float switchesHeight = switches->sizeDelta.y, moreHeight = more->sizeDelta.y;
    const bool two = columns == SettingsColumns::Two;
    const float needed = two ? std::max(switchesHeight, moreHeight) : switchesHeight + CARD_GAP + moreHeight;
    const float scale = std::clamp((bottom - top) / needed, 0.5f, 1.0f);
    // Scaled about its top middle, a card spans its own width times scale: its own width is the
    // room between the margins divided by the scale.
    auto place = [&](RectTransform* card, Vector2 anchorMin, Vector2 anchorMax, float left, float right,
                     float y, float height) {
        const float span = pageWidth * (anchorMax.x - anchorMin.x);
        card->anchorMin = anchorMin;
        card->anchorMax = anchorMax;
        card->pivot = {0.5f, 1};
        card->localScale = Vector3{scale, scale, 1};
        card->sizeDelta = {(span - left - right) / scale - span, height};
        card->anchoredPosition = {(left - right) / 2, -y};
    };
    if (two) {
        place(switches, {0, 1}, {0.5f, 1}, SIDE_MARGIN, CARD_GAP / 2, top, switchesHeight);
        place(more, {0.5f, 1}, {1, 1}, CARD_GAP / 2, SIDE_MARGIN, top, moreHeight);
    } else {
        place(switches, {0, 1}, {1, 1}, SIDE_MARGIN, SIDE_MARGIN, top, switchesHeight);
        place(more, {0, 1}, {1, 1}, SIDE_MARGIN, SIDE_MARGIN, top + (switchesHeight + CARD_GAP) * scale,
              moreHeight);
    }
}
