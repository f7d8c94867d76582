#include "services/OverlayBuilder.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/DialogWidgets.h"
#include "services/PanelBlockTouchController.h"
#include "services/PanelContinueController.h"
#include "services/UiKit.h"

using namespace DialogWidgets;

namespace {
constexpr const char* CONTINUE_TITLE = "Continue this picture?";
constexpr const char* CONTINUE_BUTTON = "Continue";
constexpr const char* REPLAY_BUTTON = "Start over";
// The sheet reaches this far below the screen's edge, so the slide's added top inset never
// shows a gap under it.
constexpr float SHEET_BLEED = 400;
} // namespace

PanelBlockTouchController* BuildPanelBlockTouch(GameObject& canvasObject, CurtainStart start, Color color) {
    GameObject* curtain = AddStretched(canvasObject, "PanelBlockTouch");
    curtain->AddComponent<Image>()->color = color;
    auto* group = curtain->AddComponent<CanvasGroup>();
    auto* controller = curtain->AddComponent<PanelBlockTouchController>();
    bool shown = start == CurtainStart::Shown;
    group->alpha = shown ? 1.0f : 0.0f;
    controller->BlockInteract(shown);
    return controller;
}

PanelContinueController* BuildPanelContinue(GameObject& canvasObject, std::function<void()> playGame) {
    GameObject* layer = AddStretched(canvasObject, "PanelContinueLayer");
    GameObject* blocker = AddStretched(*layer, "panelBlockTouch");
    blocker->AddComponent<Image>()->color = Color(0.03f, 0.03f, 0.08f, 0.45f);
    auto* cancel = blocker->AddComponent<Button>();
    blocker->SetActive(false);

    constexpr float HEIGHT = 300;
    // Hidden: the sheet's top edge on the screen's bottom edge; it slides up by moveDistance.
    GameObject* sheet = layer->CreateChild("PanelContinue");
    auto* rt = sheet->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, HEIGHT + SHEET_BLEED};
    AddCard(*sheet, CARD_RADIUS);
    sheet->AddComponent<CanvasGroup>()->interactable = false; // the controller opens it with the panel
    auto* controller = sheet->AddComponent<PanelContinueController>();
    controller->panelBlockTouch = blocker;
    controller->playGame = std::move(playGame);

    GameObject* handle = AddRect(*sheet, "Handle", {0.5f, 1}, {0.5f, 1}, {0, -18}, {84, 10});
    AddRoundedImage(*handle, Color(0.85f, 0.86f, 0.9f, 1), 5)->raycastTarget = false;
    GameObject* title = AddRect(*sheet, "lbTitle", {0.5f, 1}, {0.5f, 1}, {0, -44}, {1000, 70});
    UiKit::Label(title, CONTINUE_TITLE, {46, INK, TextAnchor::MiddleCenter, true, 1.1f});

    constexpr float GAP = 40, BUTTON_TOP = 140;
    float width = (1080 - 3 * GAP) / 2;
    Button* replay =
        AddPillButton(*sheet, "btnReplay", "lbReplay", REPLAY_BUTTON, false, {0.5f, 1},
                      {-(width + GAP) / 2, -BUTTON_TOP - BUTTON_HEIGHT / 2}, {width, BUTTON_HEIGHT});
    Button* resume =
        AddPillButton(*sheet, "btnContinue", "lbContinue", CONTINUE_BUTTON, true, {0.5f, 1},
                      {(width + GAP) / 2, -BUTTON_TOP - BUTTON_HEIGHT / 2}, {width, BUTTON_HEIGHT});
    replay->onClick.AddListener([controller] { controller->OnButtonReplayClicked(); });
    resume->onClick.AddListener([controller] { controller->OnButtonContinueClicked(); });
    cancel->onClick.AddListener([controller] { controller->OnCancel(); });
    return controller;
}
