#include "view/PanelColorController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

Color ShadeOrClear(const GlobalConstant::ShadeTable* table, int index) {
    if (!table || index < 0 || index >= static_cast<int>(table->size())) {
        return Color::clear();
    }
    return (*table)[static_cast<size_t>(index)];
}

void DestroyAllChildren(GameObject* list) {
    if (!list) {
        return;
    }
    // Detached first so the list reads empty at once, not only after the deferred destruction.
    while (!list->children().empty()) {
        GameObject* child = list->children().front().get();
        GameObject::Destroy(child);
        child->SetParent(nullptr);
    }
}

void DestroyDecorations(GameObject* panel) {
    if (!panel) {
        return;
    }
    for (const char* name : {"Sparkle1", "Sparkle2"}) {
        GameObject* decoration = panel->Find(name);
        if (!decoration) {
            continue;
        }
        if (auto* animator = decoration->GetComponent<Animator>()) {
            animator->SetEnabled(false);
        }
        GameObject::Destroy(decoration);
    }
}

} // namespace

void PanelColorController::Init() {
    if (_inited) {
        return;
    }
    _inited = true;
    if (extendColorList && !extendColorList->children().empty()) {
        if (auto* first = GetRectTransform(extendColorList->children().front().get())) {
            _mExtendButtonColorSize = first->size();
        }
        FitShadeList();
    }
    _mCurrentExtendColors = &GlobalConstant::GetColorsByIndex(_mBaseColorSelectedIndex);
}

void PanelColorController::FitShadeList() {
    if (!_inited || !extendColorList) {
        return;
    }
    if (auto* list = GetRectTransform(extendColorList)) {
        list->SetSizeWithCurrentAnchors(1, _mExtendButtonColorSize.y);
    }
    if (auto* parent = GetRectTransform(extendColorList->parent())) {
        parent->SetSizeWithCurrentAnchors(1, _mExtendButtonColorSize.y);
    }
}

Color PanelColorController::SelectColor(int baseColorIndex, int extendColorIndex) {
    Init();
    if (baseColorIndex == _mBaseColorSelectedIndex && extendColorIndex == _mExtendColorSelectedIndex) {
        return ShadeOrClear(_mCurrentExtendColors, extendColorIndex);
    }
    _mBaseColorSelectedIndex = baseColorIndex;
    _mExtendColorSelectedIndex = extendColorIndex;
    _mCurrentExtendColors = &GlobalConstant::GetColorsByIndex(baseColorIndex);
    if (extendColorList) {
        const auto& buttons = extendColorList->children();
        for (size_t i = 0; i < buttons.size() && i < _mCurrentExtendColors->size(); ++i) {
            if (auto* image = buttons[i]->GetComponent<Image>()) {
                image->color = (*_mCurrentExtendColors)[i];
            }
            if (auto* rt = GetRectTransform(buttons[i].get())) {
                bool selected = static_cast<int>(i) == extendColorIndex;
                float height = _mExtendButtonColorSize.y * (selected ? SELECTED_SHADE_HEIGHT_SCALE : 1.0f);
                rt->SetSizeWithCurrentAnchors(0, _mExtendButtonColorSize.x);
                rt->SetSizeWithCurrentAnchors(1, height);
            }
        }
    }
    StartRoutine(MoveIndicatorAfterStep());
    return ShadeOrClear(_mCurrentExtendColors, _mExtendColorSelectedIndex);
}

Routine PanelColorController::MoveIndicatorAfterStep() {
    // The base buttons' positions are final only after the next layout pass.
    co_await WaitFrame();
    if (!baseColorList || !baseColorIndicator) {
        co_return;
    }
    const auto& buttons = baseColorList->children();
    // A negative index is no button either: the marker stays where it is.
    if (_mBaseColorSelectedIndex < 0 || _mBaseColorSelectedIndex >= static_cast<int>(buttons.size())) {
        co_return;
    }
    auto* target = GetRectTransform(buttons[static_cast<size_t>(_mBaseColorSelectedIndex)].get());
    if (!target) {
        co_return;
    }
    Vector3 position = baseColorIndicator->localPosition();
    // Both axes: the rows run across the bottom panel and down the side panel.
    position.x = target->localPosition().x;
    position.y = target->localPosition().y;
    baseColorIndicator->SetLocalPosition(position);
}

Color PanelColorController::pickColor(Color pickedColor) {
    for (int b = 0; b < static_cast<int>(GlobalConstant::BaseColors.size()); ++b) {
        const auto& table = GlobalConstant::GetColorsByIndex(b);
        for (int s = 0; s < static_cast<int>(table.size()); ++s) {
            if (table[static_cast<size_t>(s)] == pickedColor) {
                _mPickedBaseColorIndex = b;
                _mPickedExtendColorIndex = s;
                return pickedColor;
            }
        }
    }
    // Floats, not bytes: a picked color may be anything, NaN included.
    Log::Info("Palette: no shade matches the picked color (" + std::to_string(pickedColor.r) + ", " +
              std::to_string(pickedColor.g) + ", " + std::to_string(pickedColor.b) + ", " +
              std::to_string(pickedColor.a) + ")");
    return Color::clear();
}

void PanelColorController::Clean() {
    gameObject()->SetActive(false);
    DestroyAllChildren(baseColorList);
    DestroyAllChildren(extendColorList);
    DestroyDecorations(baseColorPanel);
    DestroyDecorations(extendColorPanel);
}

Color PanelColorController::GetSelectedColor() const {
    return ShadeOrClear(_mCurrentExtendColors, _mExtendColorSelectedIndex);
}
