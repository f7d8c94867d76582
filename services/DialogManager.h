// The dialog layer of a scene: toasts, the progress dialog, the error dialog with its retry
// callback, the rate-us dialog and the music selection dialog. Modal dialogs stack over one
// dimmed backdrop that blocks touches behind them. Reached through `instance`, set by the copy
// in the current scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineSlot.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObjectHandle.h"

class CanvasGroup;
class DialogMusicSelectionController;
class DialogRateUseController;
class Engine;
class ErrorDialogController;
class GameObject;
class Image;
class ProgressDialog;

class DialogManager : public Component {
public:
    static inline DialogManager* instance = nullptr;

    // Animator parameters of the dialogs.
    static constexpr const char* DIALOG_STATE = "DialogState"; // toast, error, rate-us, music
    static constexpr int DIALOG_STATE_SHOW = 1;
    static constexpr int DIALOG_STATE_HIDE = 2;
    static constexpr const char* IS_DISPLAY = "IsDisplay"; // progress dialog
    // After the last modal dialog closes, the layer stays up this long for the close animations.
    static constexpr float HIDE_LAYER_SECONDS = 0.3f;

    // A template: builds a new copy of a dialog as the last child of the given parent.
    using DialogTemplate = std::function<GameObject*(GameObject& parent)>;

    float fadeDuration = 0.2f; // seconds of the backdrop fade
    float maxAlpha = 0.6f;     // backdrop opacity while a modal dialog is up
    // Where toasts stand: above the bottom edge by default; a scene whose bottom holds its own
    // controls and messages (the finish screen) shows them near the top instead.
    bool toastsAtTop = false;
    float toastInset = 300; // layout units from that edge to the toast's near side
    ProgressDialog* progressDialog = nullptr;
    ErrorDialogController* errorDialog = nullptr;
    DialogTemplate toastTemplate;
    DialogTemplate rateUsTemplate;
    DialogTemplate musicSelectionTemplate;
    float fadeSpeed = 0; // backdrop opacity change per frame
    bool requestOpenDialog = false;
    bool requestCloseDialog = false;
    std::function<void()> errorCallback;       // the error dialog's action; may be empty
    std::function<void()> errorSecondCallback; // its second choice, when it offers one

    // Opens a web address with the system (the store page); set by the scene builder.
    std::function<void(const std::string&)> openUrl;
    // Runs after the music selection dialog's close button (the coloring scene re-enables input).
    std::function<void()> onSelectMusicDialogClosed;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The operations of the scene's manager; without one they log and do nothing.
    static void ShowToast(const std::string& message, float length);
    static void ShowProgressDialog();
    static void CloseProgressDialog();
    static void ShowErrorDialog(const std::string& message, const std::string& buttonTitle,
                                std::function<void()> errorCallback);
    // The error dialog with a second choice beside the action (Back beside Retry).
    static void ShowErrorDialog(const std::string& message, const std::string& buttonTitle,
                                std::function<void()> errorCallback, const std::string& secondTitle,
                                std::function<void()> secondCallback);
    // A line under the progress dialog's spinner ("120 KB" of a download); empty hides it.
    static void SetProgressText(const std::string& text);
    static void CloseErrorDialog();
    static void ShowRateUsDialog(const std::string& applicationUrl);
    static void ShowMusicSelectionDialog(bool setFirstSibling);
    static bool IsDialogVisible();
    // The back key: closes the top modal dialog if it has a close action (rate-us, music) and
    // says whether it did. The progress and error dialogs have none and stay.
    static bool HandleBack();

    // Button handlers.
    void OnButtonRetryClicked();
    void OnButtonSecondClicked();
    void OnDialogRateUsButtonCloseClicked(DialogRateUseController* dialog);
    void OnDialogRateUsButtonOpenUrlClicked(DialogRateUseController* dialog);
    void OnDialogSelectMusicButtonCloseClicked(DialogMusicSelectionController* dialog);

    // A copied dialog that goes away is forgotten (and, if it was still open, closed) at once.
    // One that is destroyed without saying so is forgotten at the next frame all the same.
    static void OnDialogDestroyed(GameObject* dialog);

    // The modal dialogs that are open, in no particular order; the top one is the last drawn.
    std::vector<GameObject*> GetOpenDialogs() const;
    GameObject* GetTopDialog() const;

private:
    // Every modal show and close goes through these two.
    void ShowBackdrop(GameObject* dialog);
    void HideBackdrop(GameObject* dialog);
    Routine AsyncHideLayer();
    bool IsOpen(const GameObject* dialog) const;
    // Drops the dialogs that are gone; the last one going closes the backdrop as a close would.
    void ForgetGoneDialogs();
    void CloseBackdropIfNoneOpen();

    CanvasGroup* group = nullptr;              // switches the whole layer
    Image* backdrop = nullptr;                 // the dimming image
    std::vector<GameObjectHandle> openDialogs; // handles: a dialog can be destroyed while open
    RoutineSlot hideLayer{GetRoutines()};
};
