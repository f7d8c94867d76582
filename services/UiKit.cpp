#include "services/UiKit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/DialogSprites.h"
#include "view/PaletteArt.h"

Text* UiKit::Label(GameObject* object, const std::string& text, const Theme::TextStyle& style) {
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = style.size;
    label->color = style.color;
    label->alignment = style.alignment;
    label->fontStyle = style.bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
    label->lineSpacing = style.lineSpacing;
    if (style.overflow)
        label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    label->raycastTarget = false;
    return label;
}

Text* UiKit::AddLabel(GameObject* parent, const std::string& name, const UiBuild::Span& span,
                      const std::string& text, const Theme::TextStyle& style) {
    return Label(UiBuild::SpanChild(parent, name, span), text, style);
}

Image* UiKit::Card(GameObject* object, int radius, Color color, bool raycast) {
    auto* image = object->AddComponent<Image>();
    image->sprite = DialogSprites::RoundedRect(radius, color.ToColor32());
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = DialogSprites::DETAIL;
    image->raycastTarget = raycast;
    return image;
}

Image* UiKit::Pill(GameObject* object, float radius, Color color, bool raycast) {
    auto* image = object->AddComponent<Image>();
    image->sprite = PaletteArt::RoundedRect(128, 64);
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = 64 / radius;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

Image* UiKit::Shadow(GameObject* card, int radius, int blur, float drop, float alpha) {
    GameObject* parent = card->parent();
    RectTransform* from = GetRectTransform(card);
    GameObject* shadow = parent->CreateChild(card->name + "Shadow");
    auto* rt = shadow->AddComponent<RectTransform>();
    rt->anchorMin = from->anchorMin;
    rt->anchorMax = from->anchorMax;
    rt->pivot = from->pivot;
    const float b = static_cast<float>(blur);
    rt->SetOffsetMin(from->offsetMin() + Vector2{-b, -b - drop});
    rt->SetOffsetMax(from->offsetMax() + Vector2{b, b - drop});
    shadow->SetSiblingIndex(card->GetSiblingIndex());
    auto* image = shadow->AddComponent<Image>();
    image->sprite =
        DialogSprites::Shadow(radius, blur, Color32{26, 20, 41, static_cast<uint8_t>(alpha * 255)});
    image->type = Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

Image* UiKit::Icon(GameObject* parent, const std::string& name, const std::string& icon,
                   const UiBuild::Placement& placement, Color color) {
    GameObject* object = UiBuild::Child(parent, name, placement);
    auto* image = object->AddComponent<Image>();
    image->sprite = PaletteArt::Icon(icon);
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Button* UiKit::IconButton(GameObject* parent, const std::string& name, const std::string& icon,
                          const UiBuild::Placement& placement, const IconButtonStyle& style,
                          std::function<void()> onClick) {
    UiBuild::Placement at = placement;
    at.size = {style.size, style.size};
    GameObject* object = UiBuild::Child(parent, name, at);
    auto* disc = object->AddComponent<Image>();
    disc->sprite = PaletteArt::RoundedRect(128, 64);
    disc->color = style.disc;
    Icon(object, "Icon", icon, UiBuild::Center({style.iconSize, style.iconSize}), style.icon);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = disc;
    StyleButton(*button);
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
    return button;
}

void UiKit::StyleButton(Button& button) {
    button.colorTint = true;
    button.pressedColor = Theme::PRESSED;
    button.hoverColor = Theme::HOVER;
}
