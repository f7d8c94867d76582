#include "services/DialogManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/DialogMusicSelectionController.h"
#include "services/DialogRateUseController.h"
#include "services/ErrorDialogController.h"
#include "services/FrameCount.h"
#include "services/ProgressDialog.h"
#include "services/ToastDialogController.h"

namespace {

constexpr float ARRIVED = 1e-4f; // rounding short of a fade's end counts as the end
// Widths of the error dialog's buttons, in layout units of its 860-wide card.
constexpr float TOAST_GAP = 16; // layout units between stacked toasts
constexpr float ERROR_SINGLE_WIDTH = 560;
constexpr float ERROR_PAIR_WIDTH = 350;
constexpr float ERROR_BUTTON_SHIFT = 190; // from the middle, for each of a pair

DialogManager* SceneManagerOrLog() {
    if (!DialogManager::instance) {
        Log::Error("DialogManager: this scene has no dialog layer");
    }
    return DialogManager::instance;
}

void SetDialogState(GameObject* dialog, int state) {
    if (Animator* animator = dialog ? dialog->GetComponent<Animator>() : nullptr) {
        animator->SetInteger(DialogManager::DIALOG_STATE, state);
    }
}

} // namespace

void DialogManager::Awake() {
    instance = this;
    group = GetComponent<CanvasGroup>();
    if (!group) {
        group = gameObject()->AddComponent<CanvasGroup>();
    }
    backdrop = GetComponent<Image>();
    if (!backdrop) {
        backdrop = gameObject()->AddComponent<Image>();
        backdrop->color = Color(0, 0, 0, 0);
    }
    // Hidden until a modal dialog shows.
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    backdrop->color.a = 0;
}

void DialogManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void DialogManager::Start() {
    fadeSpeed = 1.0f / static_cast<float>(FrameCount(fadeDuration, Time::deltaTime));
}

void DialogManager::Update() {
    ForgetGoneDialogs();
    float& alpha = backdrop->color.a;
    if (requestOpenDialog) {
        alpha += fadeSpeed;
        if (alpha >= maxAlpha - ARRIVED) {
            alpha = maxAlpha;
            requestOpenDialog = false;
        }
    } else if (requestCloseDialog) {
        alpha = std::max(0.0f, alpha - fadeSpeed);
        if (alpha <= ARRIVED) {
            alpha = 0;
            requestCloseDialog = false;
        }
    }
}

// Backdrop rule: the layer is switched off HIDE_LAYER_SECONDS after the last open modal dialog
// closes. A dialog shown in that time cancels the switch-off and the backdrop fades back up from
// where it is, so a dialog asked for while another is closing is never hidden under it. Closing
// one of several stacked dialogs leaves the backdrop as it is, and closing a dialog that is not
// open touches nothing.
void DialogManager::ShowBackdrop(GameObject* dialog) {
    hideLayer.Stop();
    group->alpha = 1;
    group->blocksRaycasts = true;
    group->interactable = true;
    requestOpenDialog = true;
    requestCloseDialog = false;
    if (dialog && !IsOpen(dialog)) {
        openDialogs.push_back(dialog);
    }
}

void DialogManager::HideBackdrop(GameObject* dialog) {
    auto it = std::find_if(openDialogs.begin(), openDialogs.end(),
                           [dialog](const GameObjectHandle& open) { return open.Get() == dialog; });
    if (!dialog || it == openDialogs.end()) {
        return;
    }
    openDialogs.erase(it);
    CloseBackdropIfNoneOpen();
}

void DialogManager::CloseBackdropIfNoneOpen() {
    if (!openDialogs.empty()) {
        return;
    }
    requestOpenDialog = false;
    requestCloseDialog = true;
    hideLayer.Start(AsyncHideLayer());
}

void DialogManager::ForgetGoneDialogs() {
    if (std::erase_if(openDialogs, [](const GameObjectHandle& open) { return !open; }) > 0) {
        CloseBackdropIfNoneOpen();
    }
}

std::vector<GameObject*> DialogManager::GetOpenDialogs() const {
    std::vector<GameObject*> open;
    for (const auto& dialog : openDialogs) {
        if (GameObject* live = dialog.Get()) {
            open.push_back(live);
        }
    }
    return open;
}

Routine DialogManager::AsyncHideLayer() {
    co_await WaitSeconds{HIDE_LAYER_SECONDS};
    if (GetOpenDialogs().empty()) {
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

bool DialogManager::IsOpen(const GameObject* dialog) const {
    return dialog && std::any_of(openDialogs.begin(), openDialogs.end(),
                                 [dialog](const GameObjectHandle& open) { return open.Get() == dialog; });
}

GameObject* DialogManager::GetTopDialog() const {
    const auto& children = gameObject()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (IsOpen(it->get())) {
            return it->get();
        }
    }
    return nullptr;
}

void DialogManager::ShowToast(const std::string& message, float length) {
    DialogManager* manager = SceneManagerOrLog();
    if (!manager) {
        return;
    }
    // Toasts sit beside the layer, not in it: they never dim or block.
    GameObject* parent = manager->gameObject()->parent();
    if (!manager->toastTemplate || !parent) {
        Log::Error("DialogManager: no toast template");
        return;
    }
    std::vector<ToastDialogController*> older;
    parent->GetComponentsInChildren(older);
    GameObject* toast = manager->toastTemplate(*parent);
    auto* controller = toast ? toast->GetComponent<ToastDialogController>() : nullptr;
    auto* box = toast ? toast->GetComponent<RectTransform>() : nullptr;
    if (!controller || !box) {
        return;
    }
    float edge = manager->toastsAtTop ? 1.0f : 0.0f;
    float away = manager->toastsAtTop ? -1.0f : 1.0f; // from the edge towards the middle
    box->anchorMin = box->anchorMax = {0.5f, edge};
    box->pivot = {0.5f, edge};
    box->anchoredPosition = {0, away * manager->toastInset};
    controller->Show(message, length);
    // Toasts stack: the new one takes the place at the edge, those still up move over by its height,
    // so two never draw over each other.
    for (ToastDialogController* toastAbove : older) {
        if (auto* rect = toastAbove->GetComponent<RectTransform>()) {
            rect->anchoredPosition.y += away * (box->sizeDelta.y + TOAST_GAP);
        }
    }
}

void DialogManager::ShowProgressDialog() {
    DialogManager* manager = SceneManagerOrLog();
    if (!manager || !manager->progressDialog) {
        return;
    }
    GameObject* dialog = manager->progressDialog->gameObject();
    if (!manager->IsOpen(dialog)) {
        dialog->SetAsLastSibling();
    }
    manager->ShowBackdrop(dialog);
    if (Animator* animator = dialog->GetComponent<Animator>()) {
        animator->SetBool(IS_DISPLAY, true);
    }
}

void DialogManager::CloseProgressDialog() {
    DialogManager* manager = SceneManagerOrLog();
    if (!manager || !manager->progressDialog) {
        return;
    }
    GameObject* dialog = manager->progressDialog->gameObject();
    if (Animator* animator = dialog->GetComponent<Animator>()) {
        animator->SetBool(IS_DISPLAY, false);
    }
    const bool wasOpen = manager->IsOpen(dialog);
    manager->HideBackdrop(dialog);
    // A spinner has no button to be tapped twice: when it was the last dialog up, the screen it
    // covered (the library the moment it shows) takes taps at once, under the fading backdrop,
    // rather than once the layer switches off.
    if (wasOpen && manager->GetOpenDialogs().empty()) {
        manager->group->blocksRaycasts = false;
        manager->group->interactable = false;
    }
}

void DialogManager::ShowErrorDialog(const std::string& message, const std::string& buttonTitle,
                                    std::function<void()> errorCallback) {
    ShowErrorDialog(message, buttonTitle, std::move(errorCallback), "", nullptr);
}

void DialogManager::ShowErrorDialog(const std::string& message, const std::string& buttonTitle,
                                    std::function<void()> errorCallback, const std::string& secondTitle,
                                    std::function<void()> secondCallback) {
    DialogManager* manager = SceneManagerOrLog();
    if (!manager || !manager->errorDialog) {
        return;
    }
    ErrorDialogController* error = manager->errorDialog;
    GameObject* dialog = error->gameObject();
    if (!manager->IsOpen(dialog)) {
        dialog->SetAsLastSibling();
    }
    manager->ShowBackdrop(dialog);
    if (error->lbMessage) {
        error->lbMessage->text = message;
    }
    if (error->lbAction) {
        error->lbAction->text = buttonTitle;
    }
    // One choice sits in the middle; two share the row, the action on the right.
    bool second = !secondTitle.empty() && error->btnSecond;
    if (error->btnSecond) {
        error->btnSecond->gameObject()->SetActive(second);
        if (error->lbSecondAction)
            error->lbSecondAction->text = secondTitle;
    }
    if (error->btnRetry) {
        auto* rect = error->btnRetry->GetComponent<RectTransform>();
        rect->anchoredPosition.x = second ? ERROR_BUTTON_SHIFT : 0;
        rect->sizeDelta.x = second ? ERROR_PAIR_WIDTH : ERROR_SINGLE_WIDTH;
    }
    manager->errorSecondCallback = second ? std::move(secondCallback) : nullptr;
    SetDialogState(dialog, DIALOG_STATE_SHOW);
    manager->errorCallback = std::move(errorCallback);
}

void DialogManager::CloseErrorDialog() {
    DialogManager* manager = SceneManagerOrLog();
    if (!manager || !manager->errorDialog) {
        return;
    }
    GameObject* dialog = manager->errorDialog->gameObject();
    SetDialogState(dialog, DIALOG_STATE_HIDE);
    manager->HideBackdrop(dialog);
}

void DialogManager::OnButtonRetryClicked() {
    CloseErrorDialog();
    // Taken out before it runs: the callback may show the error dialog again with a new one.
    std::function<void()> callback = std::move(errorCallback);
    errorCallback = nullptr;
    errorSecondCallback = nullptr;
    if (callback) {
        callback();
    }
}

void DialogManager::OnButtonSecondClicked() {
    CloseErrorDialog();
    std::function<void()> callback = std::move(errorSecondCallback);
    errorSecondCallback = nullptr;
    errorCallback = nullptr;
    if (callback) {
        callback();
    }
}

void DialogManager::SetProgressText(const std::string& text) {
    DialogManager* manager = instance;
    if (manager && manager->progressDialog && manager->progressDialog->lbProgress) {
        Text* label = manager->progressDialog->lbProgress;
        label->text = text;
        label->gameObject()->SetActive(!text.empty());
    }
}

void DialogManager::ShowRateUsDialog(const std::string& applicationUrl) {
    DialogManager* manager = SceneManagerOrLog();
    if (!manager) {
        return;
    }
    GameObject* copy = manager->rateUsTemplate ? manager->rateUsTemplate(*manager->gameObject()) : nullptr;
    auto* dialog = copy ? copy->GetComponent<DialogRateUseController>() : nullptr;
    if (!dialog) {
        Log::Error("DialogManager: no rate-us template");
        return;
    }
    manager->ShowBackdrop(copy);
    dialog->uri = applicationUrl;
    if (dialog->btnClose) {
        dialog->btnClose->onClick.AddListener(
            [manager, dialog] { manager->OnDialogRateUsButtonCloseClicked(dialog); });
    }
    if (dialog->btnOpenUrl) {
        dialog->btnOpenUrl->onClick.AddListener(
            [manager, dialog] { manager->OnDialogRateUsButtonOpenUrlClicked(dialog); });
    }
    SetDialogState(copy, DIALOG_STATE_SHOW);
}

void DialogManager::OnDialogRateUsButtonCloseClicked(DialogRateUseController* dialog) {
    GameObject* copy = dialog->gameObject();
    SetDialogState(copy, DIALOG_STATE_HIDE);
    HideBackdrop(copy);
}

void DialogManager::OnDialogRateUsButtonOpenUrlClicked(DialogRateUseController* dialog) {
    GameObject* copy = dialog->gameObject();
    // A second tap while the dialog hides must not open the store page again.
    bool wasOpen = IsOpen(copy);
    std::string uri = dialog->uri;
    SetDialogState(copy, DIALOG_STATE_HIDE);
    HideBackdrop(copy);
    if (!wasOpen) {
        return;
    }
    if (!openUrl) {
        Log::Error("DialogManager: no URL opener for the rate-us dialog");
    } else if (!uri.empty()) {
        openUrl(uri);
    }
}

void DialogManager::ShowMusicSelectionDialog(bool setFirstSibling) {
    DialogManager* manager = SceneManagerOrLog();
    if (!manager) {
        return;
    }
    GameObject* copy =
        manager->musicSelectionTemplate ? manager->musicSelectionTemplate(*manager->gameObject()) : nullptr;
    auto* dialog = copy ? copy->GetComponent<DialogMusicSelectionController>() : nullptr;
    if (!dialog) {
        Log::Error("DialogManager: no music selection template");
        return;
    }
    manager->ShowBackdrop(copy);
    if (setFirstSibling) {
        copy->SetAsFirstSibling(); // drawn behind the layer's other dialogs
    }
    if (dialog->btnClose) {
        dialog->btnClose->onClick.AddListener(
            [manager, dialog] { manager->OnDialogSelectMusicButtonCloseClicked(dialog); });
    }
    SetDialogState(copy, DIALOG_STATE_SHOW);
}

void DialogManager::OnDialogSelectMusicButtonCloseClicked(DialogMusicSelectionController* dialog) {
    GameObject* copy = dialog->gameObject();
    if (!IsOpen(copy)) {
        return; // a second tap while it hides
    }
    SetDialogState(copy, DIALOG_STATE_HIDE);
    HideBackdrop(copy);
    if (onSelectMusicDialogClosed) {
        onSelectMusicDialogClosed();
    }
}

bool DialogManager::IsDialogVisible() {
    DialogManager* manager = SceneManagerOrLog();
    if (!manager) {
        return false;
    }
    const CanvasGroup& g = *manager->group;
    return !(g.alpha < 0.05f && !g.blocksRaycasts && !g.interactable);
}

bool DialogManager::HandleBack() {
    DialogManager* manager = instance;
    GameObject* top = manager ? manager->GetTopDialog() : nullptr;
    if (!top) {
        return false;
    }
    if (auto* rateUs = top->GetComponent<DialogRateUseController>()) {
        manager->OnDialogRateUsButtonCloseClicked(rateUs);
        return true;
    }
    if (auto* music = top->GetComponent<DialogMusicSelectionController>()) {
        manager->OnDialogSelectMusicButtonCloseClicked(music);
        return true;
    }
    return false;
}

void DialogManager::OnDialogDestroyed(GameObject* dialog) {
    DialogManager* manager = instance;
    if (!manager || !manager->IsOpen(dialog)) {
        return;
    }
    if (manager->gameObject()->IsMarkedForDestroy()) {
        // The whole layer is going.
        std::erase_if(manager->openDialogs,
                      [dialog](const GameObjectHandle& open) { return open.Get() == dialog; });
        return;
    }
    manager->HideBackdrop(dialog);
}
