// A clickable widget: click listeners run on a press and release of the primary button over it,
// while it and every canvas group above it are interactable.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;
    // Runs on the press itself (press effects, sounds).
    UiEvent<> onPointerDown;
    // The mouse came over the button (true) or left it (false); the desktop host tells, scenes style.
    UiEvent<bool> onHover;

    // Tint of the target graphic (the object's own graphic unless set, or once it is gone) by state.
    ComponentHandle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color hoverColor = Color::white(); // the scene styles it; unchanged by default
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool colorTint = false; // off by default: the target keeps its own color

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    bool IsHovered() const { return hovered; }
    void SetHovered(bool value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    bool pressed = false;
    bool hovered = false;
    Color baseColor;
    bool hasBaseColor = false;
};
