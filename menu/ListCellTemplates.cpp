#include "menu/ListCellTemplates.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/ItemDataSource.h"
#include "services/DialogSprites.h"
#include "view/Theme.h"

namespace {

// Colors are baked into the shared shape sprites, which are drawn untinted: on the software
// renderer a tinted copy costs several times a plain one.
constexpr Color32 CARD_COLOR{255, 255, 255, 255};
constexpr Color32 SHADOW_COLOR{26, 20, 41, 40};
constexpr Color32 PLACEHOLDER_COLOR{237, 235, 242, 255};
constexpr Color32 FINISHED_COLOR{56, 181, 117, 255};
constexpr Color32 NEW_COLOR{255, 102, 107, 255};
constexpr Color32 PILL_COLOR{26, 20, 41, 200}; // the line art must not show through the day
constexpr Color32 STRIP_COLOR{20, 15, 36, 158};
constexpr Color32 THUMB_PLACEHOLDER_COLOR{255, 255, 255, 46};
constexpr Color TITLE_COLOR = Theme::INK;
constexpr int SHADOW_BLUR = 10;  // units the card's shadow spreads
constexpr float SHADOW_DROP = 6; // units the shadow sits below the card

// A child that stretches over its parent, inset by left, bottom, right and top units.
GameObject* AddStretched(GameObject* parent, const char* name, float left, float bottom, float right,
                         float top) {
    GameObject* o = parent->CreateChild(name);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({left, bottom});
    rt->SetOffsetMax({-right, -top});
    return o;
}

// A child of fixed size whose pivot sits at the anchor, moved by offset.
GameObject* AddAnchored(GameObject* parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* o = parent->CreateChild(name);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return o;
}

// A nine-sliced rounded rectangle of the given corner radius (units) and color.
Image* AddRounded(GameObject* o, int radius, Color32 color) {
    auto* image = o->AddComponent<Image>();
    image->sprite = DialogSprites::RoundedRect(radius, color);
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = DialogSprites::DETAIL;
    image->raycastTarget = false;
    return image;
}

Text* AddLabel(GameObject* o, int fontSize, Color color, TextAnchor alignment, bool bold) {
    auto* text = o->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    text->fontStyle = bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    return text;
}

// The cell root: a rectangle anchored at the content's top-left corner, a data source, a button.
std::unique_ptr<GameObject> NewCell(Engine& engine, const char* name, ItemDataSource*& source) {
    auto cell = std::make_unique<GameObject>(engine, name);
    auto* rt = cell->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    source = cell->AddComponent<ItemDataSource>();
    return cell;
}

Image* AddThumb(GameObject* o, ItemDataSource* source) {
    source->imgThumb = o->AddComponent<Image>();
    source->imgThumb->preserveAspect = true;
    source->imgThumb->raycastTarget = false;
    source->imgThumb->SetEnabled(false); // until a thumbnail arrives
    return source->imgThumb;
}

// Shadow, card and placeholder (with the thumbnail over it when withThumb): the body every
// picture and pack cell shares. The card is the tap target.
void AddCardBody(GameObject* cell, ItemDataSource* source, bool withThumb) {
    const float blur = SHADOW_BLUR;
    GameObject* shadow = AddStretched(cell, "Shadow", -blur, -blur - SHADOW_DROP, -blur, -blur + SHADOW_DROP);
    auto* shadowImage = shadow->AddComponent<Image>();
    shadowImage->sprite = DialogSprites::Shadow(ListCellTemplates::CARD_RADIUS, SHADOW_BLUR, SHADOW_COLOR);
    shadowImage->type = Image::Type::Sliced;
    // The card covers the shadow's middle (the drop is less than the corner radius): left out, it
    // costs no blending, which a large window's first frame at a new size pays for every cell.
    shadowImage->fillCenter = false;
    shadowImage->raycastTarget = false;
    Image* card =
        AddRounded(AddStretched(cell, "Card", 0, 0, 0, 0), ListCellTemplates::CARD_RADIUS, CARD_COLOR);
    card->raycastTarget = true;
    const float inset = ListCellTemplates::THUMB_INSET;
    source->imgPlaceholder = AddRounded(AddStretched(cell, "Placeholder", inset, inset, inset, inset),
                                        ListCellTemplates::InnerRadius(), PLACEHOLDER_COLOR);
    source->placeholderSprite = source->imgPlaceholder->sprite;
    source->backingSprite = DialogSprites::RoundedRect(ListCellTemplates::InnerRadius(), CARD_COLOR);
    if (withThumb) {
        AddThumb(AddStretched(cell, "imgThumb", inset, inset, inset, inset), source);
    }
    source->button = cell->AddComponent<Button>();
    source->button->targetGraphic = card;
    source->button->colorTint = true;
    source->button->pressedColor = {0.90f, 0.90f, 0.93f, 1};
}

std::unique_ptr<GameObject> BuildPictureCell(Engine& engine, const char* name, float scale) {
    ItemDataSource* source = nullptr;
    auto cell = NewCell(engine, name, source);
    AddCardBody(cell.get(), source, true);

    // Finished mark: a green disc with a check, in the top-right corner.
    const float disc = 64 * scale;
    GameObject* finished =
        AddAnchored(cell.get(), "imgFinished", {1, 1}, {-24 * scale, -24 * scale}, {disc, disc});
    source->imgFinished = finished->AddComponent<Image>();
    source->imgFinished->sprite = DialogSprites::Circle(FINISHED_COLOR);
    source->imgFinished->raycastTarget = false;
    AddLabel(AddStretched(finished, "Check", 0, 0, 0, 0), static_cast<int>(40 * scale), Color::white(),
             TextAnchor::MiddleCenter, true)
        ->text = "\u2713";
    finished->SetActive(false);

    // "New" badge, top-left.
    GameObject* badge =
        AddAnchored(cell.get(), "imgNew", {0, 1}, {24 * scale, -24 * scale}, {120 * scale, 52 * scale});
    source->imgNew = AddRounded(badge, static_cast<int>(26 * scale), NEW_COLOR);
    AddLabel(AddStretched(badge, "Label", 0, 0, 0, 0), static_cast<int>(28 * scale), Color::white(),
             TextAnchor::MiddleCenter, true)
        ->text = "NEW";
    badge->SetActive(false);

    // Day pill, bottom-left.
    GameObject* day =
        AddAnchored(cell.get(), "rectDay", {0, 0}, {24 * scale, 24 * scale}, {84 * scale, 60 * scale});
    source->rectDay = day->GetComponent<RectTransform>();
    AddRounded(day, static_cast<int>(30 * scale), PILL_COLOR);
    source->text = AddLabel(AddStretched(day, "text", 0, 0, 0, 0), static_cast<int>(34 * scale),
                            Color::white(), TextAnchor::MiddleCenter, true);
    day->SetActive(false);
    return cell;
}

} // namespace

float ListCellTemplates::ThumbCornerFraction(float cardSide) {
    float inner = cardSide - 2 * THUMB_INSET;
    if (inner <= 0) {
        return 0;
    }
    return static_cast<float>(InnerRadius()) / inner;
}

std::unique_ptr<GameObject> ListCellTemplates::BuildMediumCell(Engine& engine) {
    return BuildPictureCell(engine, "MediumItem", 1.0f);
}

std::unique_ptr<GameObject> ListCellTemplates::BuildLargeCell(Engine& engine) {
    return BuildPictureCell(engine, "LargeItem", 1.3f);
}

std::unique_ptr<GameObject> ListCellTemplates::BuildMonthCell(Engine& engine) {
    ItemDataSource* source = nullptr;
    auto cell = NewCell(engine, "MonthItem", source);
    source->text = AddLabel(AddStretched(cell.get(), "text", 16, 0, 16, 0), 56, TITLE_COLOR,
                            TextAnchor::LowerLeft, true);
    return cell;
}

std::unique_ptr<GameObject> ListCellTemplates::BuildPackCell(Engine& engine) {
    ItemDataSource* source = nullptr;
    auto cell = NewCell(engine, "PackItem", source);
    AddCardBody(cell.get(), source, false);
    // The banner covers the card; the thumbnail, title and subtitle sit on a strip at its foot.
    const float inset = THUMB_INSET;
    GameObject* banner = AddStretched(cell.get(), "imgBanner", inset, inset, inset, inset);
    source->imgBanner = banner->AddComponent<Image>();
    source->imgBanner->raycastTarget = false;
    source->imgBanner->SetEnabled(false);

    GameObject* strip = cell->CreateChild("Strip");
    auto* stripRect = strip->AddComponent<RectTransform>();
    stripRect->SetAnchors({0, 0}, {1, 0});
    stripRect->pivot = {0.5f, 0};
    stripRect->anchoredPosition = {0, inset};
    stripRect->sizeDelta = {-2 * inset, 150};
    AddRounded(strip, InnerRadius(), STRIP_COLOR);

    // The pack's thumbnail: a small rounded square at the strip's left end.
    AddRounded(AddAnchored(strip, "ThumbPlaceholder", {0, 0.5f}, {18, 0}, {118, 118}), 18,
               THUMB_PLACEHOLDER_COLOR);
    AddThumb(AddAnchored(strip, "imgThumb", {0, 0.5f}, {18, 0}, {118, 118}), source);

    source->text = AddLabel(AddStretched(strip, "text", 156, 70, 20, 14), 44, Color::white(),
                            TextAnchor::MiddleLeft, true);
    source->lbSubTitle = AddLabel(AddStretched(strip, "lbSubTitle", 156, 14, 20, 84), 30, {1, 1, 1, 0.85f},
                                  TextAnchor::MiddleLeft, false);
    return cell;
}
