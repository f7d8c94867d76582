// The main menu's bar of category tabs: one tab per category in tab order, the selected one lit,
// and the strip moved sideways so a tab stands in the middle without the strip's ends leaving
// the viewport.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "catalog/Category.h"

class GameObject;
class RectTransform;
class UICategoryItem;

class CategoryBar {
public:
    RectTransform* viewport = nullptr; // topCategoryList
    RectTransform* content = nullptr;  // topCategoryListContent; the tabs are its children
    // Makes a new tab under its parent: a UICategoryItem, an Animator ("IsSelected") and a Button.
    std::function<GameObject*(GameObject& parent)> tabTemplate;

    // One tab per category, named "Category<i>", each calling onClick with itself.
    void Build(const std::vector<std::shared_ptr<Category>>& categories,
               const std::function<void(UICategoryItem*)>& onClick);
    // Takes every tab out of the bar at once (destroyed at the end of the frame).
    void RemoveTabs();
    // The tab at a child index, or nullptr.
    UICategoryItem* TabAt(int index) const;
    int TabCount() const;
    static void SetSelected(UICategoryItem* tab, bool selected);
    // Lights the tab at index and puts out the one at previous (when it is another tab).
    void Select(int index, int previous);
    // Puts the tab's middle at centerX from the viewport's left edge, keeping the strip's ends
    // inside the viewport; a strip shorter than its viewport stays at its start.
    void Center(UICategoryItem* tab, float centerX);
    // Around the viewport's own middle.
    void CenterInViewport(UICategoryItem* tab);
};
