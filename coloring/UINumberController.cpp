#include "coloring/UINumberController.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UINumberController::SetColorNumber(std::shared_ptr<UIColor> color) {
    uiColor = std::move(color);
    if (!uiColor)
        return;
    const ColorData& data = uiColor->colorData;
    if (text)
        text->text = std::to_string(data.index);
    Color painted = data.GetColor();
    if (foreground)
        foreground->color = painted;
    Color32 bytes(static_cast<uint8_t>(data.r), static_cast<uint8_t>(data.g), static_cast<uint8_t>(data.b),
                  255);
    const bool light = ::Brightness::IsLight(bytes);
    if (text)
        text->color = light ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1);
    if (backgruond) {
        backgruond->color = light ? Color(0, 0, 0, LIGHT_RING_ALPHA)
                                  : Color(painted.r, painted.g, painted.b, DARK_RING_ALPHA);
        backgruond->gameObject()->SetActive(false);
    }
    isSelected = false;
}

void UINumberController::SetProgress(int progress) {
    if (!backgruond || !uiColor)
        return;
    // A color without regions would divide by zero; its ring stays empty.
    backgruond->fillAmount =
        uiColor->totalItem > 0 ? static_cast<float>(progress) / static_cast<float>(uiColor->totalItem) : 0.0f;
}

void UINumberController::SetSelected(bool selected) {
    isSelected = selected;
    if (backgruond)
        backgruond->gameObject()->SetActive(selected);
}
