#include "services/PanelContinueController.h"

#include "catalog/GlobalGameState.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "services/FrameCount.h"

void PanelContinueController::Awake() {
    instance = this;
    rect = GetComponent<RectTransform>();
}

void PanelContinueController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PanelContinueController::Start() {
    // The top inset in screen pixels, brought into the layout units of the screen-wide layer.
    float inset = static_cast<float>(Screen::height) - Screen::safeArea.height - Screen::safeArea.y;
    RectTransform* layer = panelBlockTouch ? GetRectTransform(panelBlockTouch) : nullptr;
    if (layer && Screen::width > 0) {
        moveDistance += static_cast<int>(inset * layer->rect().width / static_cast<float>(Screen::width));
    }
    totalFrameCount = FrameCount(animateDuration, Time::deltaTime);
    deltaMoveY = static_cast<float>(moveDistance) / static_cast<float>(totalFrameCount);
    startPositionY = rect ? rect->anchoredPosition.y : 0;
    maxLocationY = startPositionY + static_cast<float>(moveDistance);
}

void PanelContinueController::Update() {
    // Its buttons take taps only while it is up; waiting below the edge they are out of reach.
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->interactable = IsPanelContinueVisible();
    }
    if (!rect) {
        return;
    }
    float y = rect->anchoredPosition.y;
    // A hair of rounding short of the end counts as the end, so the slide takes exactly
    // totalFrameCount frames.
    constexpr float ARRIVED = 1e-3f;
    if (requestShowPanel) {
        y += deltaMoveY;
        if (y >= maxLocationY - ARRIVED) {
            y = maxLocationY;
            requestShowPanel = false;
        }
        rect->anchoredPosition.y = y;
    } else if (requestHidePanel) {
        y -= deltaMoveY;
        if (y <= startPositionY + ARRIVED) {
            y = startPositionY;
            requestHidePanel = false;
        }
        rect->anchoredPosition.y = y;
    }
}

void PanelContinueController::OnGameItemSelected(std::shared_ptr<GameData> gameData, GameObject* cell) {
    // At rest the panel's position is the hidden one. Mid-slide it is not: taking it then would
    // shift both ends and leave the panel half on screen after the next cancel.
    if (!requestShowPanel && !requestHidePanel) {
        startPositionY = rect ? rect->anchoredPosition.y : 0;
        maxLocationY = startPositionY + static_cast<float>(moveDistance);
    }
    requestShowPanel = true;
    requestHidePanel = false;
    selectedItem = std::move(gameData);
    selectedCell = cell;
    if (panelBlockTouch) {
        panelBlockTouch->SetActive(true);
    }
}

void PanelContinueController::OnButtonContinueClicked() {
    Play(false);
}

void PanelContinueController::OnButtonReplayClicked() {
    Play(true);
}

void PanelContinueController::Play(bool replay) {
    if (!selectedItem) {
        return;
    }
    GlobalGameState::requestReplay = replay;
    if (playGame) {
        playGame();
    }
}

void PanelContinueController::OnCancel() {
    requestShowPanel = false;
    requestHidePanel = true;
    selectedItem = nullptr;
    selectedCell = nullptr;
    if (panelBlockTouch) {
        panelBlockTouch->SetActive(false);
    }
}

bool PanelContinueController::IsPanelContinueVisible() const {
    return panelBlockTouch && panelBlockTouch->activeSelf();
}

bool PanelContinueController::HandleBack() {
    if (!IsPanelContinueVisible()) {
        return false;
    }
    OnCancel();
    return true;
}
