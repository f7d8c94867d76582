#include "menu/SafeAreaLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {
void AddHeight(RectTransform* rect, float amount) {
    if (rect) {
        rect->SetSizeWithCurrentAnchors(1, rect->rect().height + amount);
    }
}
} // namespace

SafeAreaLayout::Insets SafeAreaLayout::Apply() const {
    const Rect safe = Screen::safeArea;
    const float screenWidth = static_cast<float>(Screen::width > 0 ? Screen::width : 1);
    // The safe area counts from the bottom edge; the insets are the bands outside it.
    const float topBand = static_cast<float>(Screen::height) - safe.yMax();
    const float panelWidth = topPanel ? topPanel->rect().width : layoutWidth;
    Insets insets;
    insets.top = topBand * panelWidth / screenWidth;
    // The bottom bar spans the canvas too: its width, not the upright layout's, gives the units
    // (they differ in a landscape window).
    const float barWidth = bottomPanel ? bottomPanel->rect().width : layoutWidth;
    insets.bottom = safe.y * barWidth / screenWidth;
    // In layout units like every other height of the panels, whatever the screen's pixel width.
    AddHeight(topPanel, insets.top);
    AddHeight(bottomPanel, insets.bottom);
    AddHeight(myArtTitle, insets.top);
    AddHeight(achievementTitle, insets.top);
    if (achievementList) {
        if (auto* layout = achievementList->gameObject()->GetComponent<VerticalLayoutGroup>()) {
            layout->padding.top += static_cast<float>(static_cast<int>(insets.top));
        }
    }
    return insets;
}
