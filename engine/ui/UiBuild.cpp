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
