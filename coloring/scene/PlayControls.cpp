/*
 * Switches the looks of the coloring screen's buttons, hides the controls when the picture is
 * finished, and fills the two color rows. It works on widgets handed over in parts, and those it
 * tests for null may be missing. BuildPalette gives each button it makes an index and a click
 * listener, while SafeAreaInsets turns the screen's safe area into layout units.
 */
#include "coloring/scene/PlayControls.h"

#include <algorithm>

#include "engine/graphics/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "view/BaseColor.h"
#include "view/ExtendColor.h"
#include "view/GlobalConstant.h"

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
        // A missing sprite leaves the current image in place instead of blanking the button.
        const auto& sprite = available ? parts.undoOn : parts.undoOff;
        if (sprite)
            icon->sprite = sprite;
    }
}

void PlayControls::ShowPickColor(bool on) const {
    // A pickLook callback takes over completely; the sprites are used only without one.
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

// A row is skipped unless it has both a parent and a make function. What make returns must carry
// the index component and a Button, since both are used at once.
void PlayControls::BuildPalette(const BaseRow& base, const ShadeRow& shades) {
    if (base.row && base.make) {
        for (size_t i = 0; i < GlobalConstant::BaseColors.size(); ++i) {
            int index = static_cast<int>(i);
            GameObject* button = base.make(base.row, index, GlobalConstant::BaseColors[i]);
            button->GetComponent<BaseColor>()->Index = index;
            // The handler is copied into the listener, so the row description may go away after
            // building.
            button->GetComponent<Button>()->onClick.AddListener(
                [onClick = base.onClick, button] { onClick(button); });
        }
    }
    if (shades.row && shades.make) {
        for (int i = 0; i < 10; ++i) {
            GameObject* button = shades.make(shades.row, i);
            button->GetComponent<ExtendColor>()->Index = i;
            button->GetComponent<Button>()->onClick.AddListener(
                [onClick = shades.onClick, button] { onClick(button); });
        }
    }
}

PlayControls::Insets PlayControls::SafeAreaInsets() {
    // Scales screen pixels to a layout 1080 units wide. On a screen 540 wide and 1200 high the
    // factor is 2, so a safe area from y 20 to 1150 gives 100 at the top and 40 below. A zero
    // width falls back to a factor of 1.
    float perPixel = Screen::width > 0 ? 1080.0f / static_cast<float>(Screen::width) : 1.0f;
    Rect safe = Screen::safeArea;
    float top = std::max(0.0f, static_cast<float>(Screen::height) - safe.yMax()) * perPixel;
    return {top, std::max(0.0f, safe.y) * perPixel};
}
