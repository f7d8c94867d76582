#include "coloring/scene/PlayControls.h"

#include "engine/graphics/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void PlayControls::SetUndoAvailable(bool available) const {
    if (!parts.undo)
        return;
    parts.undo->interactable = available;
    // Without sprites of its own the glyph fades, so an unavailable undo reads as such.
    if (GameObject* glyph = parts.undo->gameObject()->Find("Icon")) {
        if (auto* image = glyph->GetComponent<Image>())
            image->color.a = available ? 1.0f : 0.3f;
    }
    if (auto* icon = parts.undo->GetComponent<Image>()) {
        const auto& sprite = available ? parts.undoOn : parts.undoOff;
        if (sprite)
            icon->sprite = sprite;
    }
}

void PlayControls::ShowPickColor(bool on) const {
    if (parts.pickLook) {
        parts.pickLook(on);
        return;
    }
    const auto& sprite = on ? parts.pickOn : parts.pickOff;
    if (parts.pick && sprite) {
        if (auto* icon = parts.pick->GetComponent<Image>())
            icon->sprite = sprite;
    }
}

void PlayControls::HideForFinish() const {
    for (GameObject* button : parts.barButtons)
        if (button)
            button->SetActive(false);
    for (Button* button : {parts.pick, parts.undo})
        if (button)
            button->gameObject()->SetActive(false);
    if (parts.palette)
        parts.palette->SetActive(false);
    if (parts.topBar)
        parts.topBar->gameObject()->SetActive(false);
}
