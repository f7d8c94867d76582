#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) {
        return;
    }
    pressed = true;
    onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        pressed = false;
    }
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::SetHovered(bool value) {
    if (hovered == value)
        return;
    hovered = value;
    onHover.Invoke(value);
}

void Button::LateUpdate() {
    if (!colorTint) {
        return;
    }
    Graphic* target = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
    if (!target) {
        return;
    }
    if (!hasBaseColor) {
        baseColor = target->color;
        hasBaseColor = true;
    }
    Color state = !IsInteractable() ? disabledColor
                  : pressed         ? pressedColor
                  : hovered         ? hoverColor
                                    : normalColor;
    target->color = baseColor * state;
}
