/*
 * Keeps the tabs as nothing but children of the content strip, and finds, lights and centers them
 * from there. Build appends without clearing, so RemoveTabs has to run before a second Build, or
 * indexes would still reach the old tabs. Select finds tabs through TabAt and switches them with
 * SetSelected, while CenterInViewport passes the viewport's middle to Center.
 */
#include "menu/CategoryBar.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/UICategoryItem.h"

namespace {
constexpr const char* IS_SELECTED = "IsSelected";
}

void CategoryBar::Build(const std::vector<std::shared_ptr<Category>>& categories,
                        const std::function<void(UICategoryItem*)>& onClick) {
    if (!content || !tabTemplate) {
        return;
    }
    for (size_t i = 0; i < categories.size(); ++i) {
        const auto& category = categories[i];
        GameObject* object = tabTemplate(*content->gameObject());
        UICategoryItem* tab = object ? object->GetComponent<UICategoryItem>() : nullptr;
        if (!tab) {
            continue;
        }
        object->name = "Category" + std::to_string(i);
        tab->category = category;
        tab->itemIndex = static_cast<int>(i);
        if (tab->lbTitle && category) {
            tab->lbTitle->text = category->title;
        }
        if (auto* button = object->GetComponent<Button>(); button && onClick) {
            // onClick arrives by reference, so the listener keeps its own copy for clicks that
            // come after Build has returned.
            button->onClick.AddListener([onClick, tab] { onClick(tab); });
        }
    }
}

void CategoryBar::RemoveTabs() {
    if (!content) {
        return;
    }
    GameObject* bar = content->gameObject();
    // Taken out of the bar at once, so the new tabs are its only children (the bar counts them by
    // index); destroyed at the end of the frame.
    while (!bar->children().empty()) {
        GameObject* tab = bar->children().back().get();
        tab->SetActive(false);
        tab->SetParent(nullptr);
        GameObject::Destroy(tab);
    }
}

UICategoryItem* CategoryBar::TabAt(int index) const {
    if (!content || index < 0) {
        return nullptr;
    }
    const auto& tabs = content->gameObject()->children();
    if (index >= static_cast<int>(tabs.size())) {
        return nullptr;
    }
    return tabs[index]->GetComponent<UICategoryItem>();
}

int CategoryBar::TabCount() const {
    return content ? static_cast<int>(content->gameObject()->children().size()) : 0;
}

void CategoryBar::SetSelected(UICategoryItem* tab, bool selected) {
    if (tab) {
        if (auto* animator = tab->GetComponent<Animator>()) {
            animator->SetBool(IS_SELECTED, selected);
        }
    }
}

void CategoryBar::Select(int index, int previous) {
    // A previous of -1 is fine: TabAt gives nullptr and SetSelected ignores it.
    if (index != previous) {
        SetSelected(TabAt(previous), false);
    }
    SetSelected(TabAt(index), true);
}

void CategoryBar::Center(UICategoryItem* tab, float centerX) {
    RectTransform* tabRect = tab ? GetRectTransform(tab->gameObject()) : nullptr;
    if (!viewport || !content || !tabRect) {
        return;
    }
    // Tabs made this frame have no place yet. Measured from left edges, so the pivots of the
    // bar's parts do not matter.
    LayoutRebuilder::Rebuild(*viewport->gameObject());
    const Rect c = content->rect();
    const Rect t = tabRect->rect();
    const float tabMiddle = tabRect->localPosition().x + t.x + t.width * 0.5f - c.x;
    float x = centerX - tabMiddle;
    // With a viewport 1000 wide, a strip of 3000 and centerX 500, a tab middle at 1400 gives x =
    // -900; one at 2900 gives -2400, held at -2000. The clamp to 0 comes last so that it wins for
    // a short strip: at width 600 the lower bound is 400, yet x ends at 0.
    x = std::max(x, viewport->rect().width - c.width);
    x = std::min(x, 0.0f);
    Vector3 p = content->localPosition();
    // x runs from the viewport's left edge to the strip's; the two rect x values turn that into a
    // position for the strip's pivot.
    content->SetLocalPosition({viewport->rect().x + x - c.x, p.y, p.z});
}

void CategoryBar::CenterInViewport(UICategoryItem* tab) {
    Center(tab, viewport ? viewport->rect().width * 0.5f : 0);
}
