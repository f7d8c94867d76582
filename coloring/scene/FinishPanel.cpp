/*
 * Drives the finish screen from the scene objects in its parts. Layout measures the slide and
 * hands it to the buttons, Show brings up the panel, and AnimateButtons then sets the buttons'
 * start flags in three steps. Hide sends the buttons and message away but leaves the panel and
 * touch blocker active.
 */
#include "coloring/scene/FinishPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "services/FadePanel.h"
#include "view/FunctionButton.h"

namespace {

constexpr float MESSAGE_ABOVE_BUTTONS = 190; // layout units from the buttons' row to the message's middle

void SetActive(GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace

void FinishPanel::Layout() const {
    // Without both ends there is no distance to measure, so the message stays where it is too.
    if (!parts.anchor || !parts.replay)
        return;
    auto localY = [](Component* c) { return c->GetComponent<RectTransform>()->localPosition().y; };
    // Replay's distance serves all five buttons. The cast drops the fraction: an anchor at -200.5
    // and replay at -500 give 299.
    int distance = static_cast<int>(parts.anchor->localPosition().y - localY(parts.replay));
    for (FunctionButton* button : {parts.replay, parts.next, parts.save, parts.share, parts.restart}) {
        if (button)
            button->UpdateDistance(distance);
    }
    if (parts.message) {
        auto* rt = parts.message->GetComponent<RectTransform>();
        Vector3 at = rt->localPosition();
        // Close enough above the buttons that it stays clear of the picture on a phone's height.
        rt->SetLocalPosition({at.x, parts.anchor->localPosition().y + MESSAGE_ABOVE_BUTTONS, 0});
    }
}

void FinishPanel::Show() const {
    if (parts.panel) {
        parts.panel->SetActive(true);
        if (auto* group = parts.panel->GetComponent<CanvasGroup>()) {
            group->alpha = 1;
            group->blocksRaycasts = true;
            group->interactable = true;
        }
    }
    ShowControls(true);
    if (parts.message) {
        parts.message->requestFadeIn = true;
        parts.message->requestFadeOut = false;
    }
    SetActive(parts.confetti, true);
}

void FinishPanel::ShowControls(bool shown) const {
    SetActive(parts.blockTouch, shown);
    SetActive(parts.moreButtons, shown);
}

void FinishPanel::Hide() const {
    for (FunctionButton* b : {parts.replay, parts.share, parts.next, parts.save, parts.restart})
        if (b)
            b->HideButton();
    if (parts.message)
        parts.message->HidePanel();
    SetActive(parts.confetti, false);
}

// Replay starts at once, Share and Next after about 0.1 s, Save and Restart after about 0.2 s. The
// copy holds plain pointers, so the buttons must outlive both waits.
Routine FinishPanel::AnimateButtons(Parts p) {
    if (p.replay)
        p.replay->startAnimateDisplay = true;
    co_await WaitSeconds{0.1f};
    for (FunctionButton* b : {p.share, p.next})
        if (b)
            b->startAnimateDisplay = true;
    co_await WaitSeconds{0.1f};
    for (FunctionButton* b : {p.save, p.restart})
        if (b)
            b->startAnimateDisplay = true;
}
