#include "menu/SectionPanels.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "menu/BottomMenuItem.h"

void SectionPanels::Show(int section) const {
    auto show = [](RectTransform* group, bool shown) { shown ? Display(group) : Hide(group); };
    show(list, section == SECTION_LIBRARY || section == SECTION_DAILY || section == SECTION_MY_ARTS);
    show(myArtTitle, section == SECTION_MY_ARTS);
    show(news, section == SECTION_NEWS);
    show(settings, section == SECTION_SETTINGS);
}

GameObject* SectionPanels::Button(int index) const {
    if (!bottomMenu || index < 0) {
        return nullptr;
    }
    const auto& buttons = bottomMenu->gameObject()->children();
    return index < static_cast<int>(buttons.size()) ? buttons[index].get() : nullptr;
}

void SectionPanels::Display(RectTransform* panel) {
    if (auto* group = panel ? panel->GetComponent<CanvasGroup>() : nullptr) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void SectionPanels::Hide(RectTransform* panel) {
    if (auto* group = panel ? panel->GetComponent<CanvasGroup>() : nullptr) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void SectionPanels::ShowButtonSelected(GameObject* button, bool selected) {
    if (!button) {
        return;
    }
    if (auto* animator = button->GetComponent<Animator>()) {
        animator->SetBool("IsSelected", selected);
    }
    if (auto* item = button->GetComponent<BottomMenuItem>()) {
        item->SetSelectedStatus(selected);
    }
}
