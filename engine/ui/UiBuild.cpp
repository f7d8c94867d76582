#include "engine/ui/UiBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

RectTransform* UiBuild::Place(GameObject* object, const Placement& placement) {
    RectTransform* rt = object->GetComponent<RectTransform>();
    if (!rt)
        rt = object->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = placement.anchor;
    rt->pivot = placement.pivot;
    rt->anchoredPosition = placement.position;
    rt->sizeDelta = placement.size;
    return rt;
}

RectTransform* UiBuild::PlaceSpan(GameObject* object, const Span& span) {
    RectTransform* rt = object->GetComponent<RectTransform>();
    if (!rt)
        rt = object->AddComponent<RectTransform>();
    rt->SetAnchors(span.anchorMin, span.anchorMax);
    rt->pivot = span.pivot;
    rt->SetOffsetMin(span.offsetMin);
    rt->SetOffsetMax(span.offsetMax);
    return rt;
}

UiBuild::Span UiBuild::TopWide(float height, float side, float fromTop) {
    return {{0, 1}, {1, 1}, {side, -fromTop - height}, {-side, -fromTop}, {0.5f, 1}};
}

UiBuild::Span UiBuild::BottomWide(float height, float side, float fromBottom) {
    return {{0, 0}, {1, 0}, {side, fromBottom}, {-side, fromBottom + height}, {0.5f, 0}};
}

UiBuild::Span UiBuild::LeftTall(float width, float top, float bottom) {
    return {{0, 0}, {0, 1}, {0, bottom}, {width, -top}, {0, 0.5f}};
}

UiBuild::Span UiBuild::RightTall(float width, float top, float bottom) {
    return {{1, 0}, {1, 1}, {-width, bottom}, {0, -top}, {1, 0.5f}};
}

UiBuild::Span UiBuild::FullRect(Vector2 marginMin, Vector2 marginMax) {
    return {{0, 0}, {1, 1}, marginMin, {-marginMax.x, -marginMax.y}, {0.5f, 0.5f}};
}

UiBuild::Span UiBuild::Between(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    return {anchorMin, anchorMax, offsetMin, offsetMax, {0.5f, 0.5f}};
}

UiBuild::Placement UiBuild::Center(Vector2 size, Vector2 offset, Vector2 anchor) {
    return {anchor, {0.5f, 0.5f}, offset, size};
}

GameObject* UiBuild::SpanChild(GameObject* parent, const std::string& name, const Span& span) {
    GameObject* child = parent->CreateChild(name);
    PlaceSpan(child, span);
    return child;
}

GameObject* UiBuild::Child(GameObject* parent, const std::string& name, const Placement& placement) {
    GameObject* child = parent->CreateChild(name);
    Place(child, placement);
    return child;
}

GameObject* UiBuild::StretchedChild(GameObject* parent, const std::string& name) {
    GameObject* child = parent->CreateChild(name);
    child->AddComponent<RectTransform>()->StretchToParent();
    return child;
}

Image* UiBuild::AddImage(GameObject* parent, const std::string& name, const Placement& placement,
                         Color color) {
    auto* image = Child(parent, name, placement)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* UiBuild::AddText(GameObject* parent, const std::string& name, const Placement& placement,
                       const std::string& text, int fontSize, TextAnchor alignment, Color color) {
    auto* label = Child(parent, name, placement)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

Button* UiBuild::AddButton(GameObject* parent, const std::string& name, const Placement& placement,
                           Color color, std::function<void()> onClick) {
    Image* image = AddImage(parent, name, placement, color);
    auto* button = image->gameObject()->AddComponent<Button>();
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
    return button;
}
