// Builders of the dialog layer and its dialog templates. The layer goes last on the scene's
// canvas (above the curtain), so dialogs and toasts are drawn over everything else.
#pragma once

#include <functional>
#include <string>

class DialogManager;
class GameObject;
class MusicSelectItem;

struct DialogLayerSettings {
    float fadeDuration = 0.2f; // seconds of the backdrop fade
    float maxAlpha = 0.5f;     // backdrop opacity
    // The system's URL opener, for the rate-us dialog's store page.
    std::function<void(const std::string&)> openUrl;
};

// "DialogManager" (the backdrop) with "ProgressDialog" and "ErrorDialog" inside, and the three
// templates set. Returns the manager; it becomes the scene's instance at once.
DialogManager* BuildDialogLayer(GameObject& canvasObject, DialogLayerSettings settings = {});

// The templates, each building a new copy as the last child of parent.
GameObject* BuildToastDialog(GameObject& parent);
GameObject* BuildRateUsDialog(GameObject& parent);
GameObject* BuildMusicSelectionDialog(GameObject& parent);
// A row of the music selection dialog's list, ITEM_HEIGHT high, hanging from the top of parent.
MusicSelectItem* BuildMusicSelectItem(GameObject& parent);
