#include "services/SettingsController.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "services/DialogManager.h"

struct SettingsController::Toggle {
    const char* key;
    int defaultValue;
    bool SettingsController::*field;
    Image* SettingsController::*button;
};

const SettingsController::Toggle SettingsController::TOGGLES[6] = {
    {SETTING_ENABLE_SOUND, DEFAULT_ENABLE_SOUND, &SettingsController::enableSound,
     &SettingsController::buttonEnableSound},
    {SETTING_ENABLE_MUSIC, DEFAULT_ENABLE_MUSIC, &SettingsController::enableMusic,
     &SettingsController::buttonEnableMusic},
    {SETTING_SHOW_NUMBER, DEFAULT_SHOW_NUMBER, &SettingsController::showNumber,
     &SettingsController::buttonShowNumber},
    {SETTING_AUTO_SWITCH, DEFAULT_AUTO_SWITCH, &SettingsController::autoSwitch,
     &SettingsController::buttonAutoSwitch},
    {SETTING_HIDE_COLORED, DEFAULT_HIDE_COLORED, &SettingsController::hideColored,
     &SettingsController::buttonHideColored},
    {SETTING_ENABLE_PROMOTION, DEFAULT_ENABLE_PROMOTION, &SettingsController::enablePromotion,
     &SettingsController::buttonPromotion},
};

namespace {

void Paint(Image* image, const std::shared_ptr<Sprite>& sprite, Color color) {
    if (!image) {
        return;
    }
    image->sprite = sprite;
    image->color = color;
}

void SetShown(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void SettingsController::Start() {
    instance = this;
    ReadValues();
    if (updateUIOnLoad) {
        ShowToggles();
        PaintHighlightButton();
    }
}

void SettingsController::OnDestroy() {
    // A reader in the next scene must not reach a controller that is gone.
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingsController::ReadValues() {
    for (const Toggle& toggle : TOGGLES) {
        this->*toggle.field = PlayerPrefs::GetInt(toggle.key, toggle.defaultValue) == 1;
    }
    selectedColorIndex = PlayerPrefs::GetInt(SETTING_SELECTED_COLOR, DEFAULT_SELECTED_COLOR);
    SelectColor();
}

void SettingsController::SelectColor() {
    selectedColor = selectedColorIndex == 2 ? color3 : selectedColorIndex == 1 ? color2 : color1;
}

bool SettingsController::IsOn(const std::string& key) {
    for (const Toggle& toggle : TOGGLES) {
        if (key == toggle.key) {
            return instance ? instance->*toggle.field : PlayerPrefs::GetInt(key, toggle.defaultValue) == 1;
        }
    }
    return PlayerPrefs::GetInt(key, 0) == 1;
}

void SettingsController::ShowToggles() {
    for (const Toggle& toggle : TOGGLES) {
        Paint(this->*toggle.button, this->*toggle.field ? buttonEnable : buttonDisable, Color::white());
    }
}

void SettingsController::Flip(const Toggle& toggle) {
    // The click sounds by the value before the flip: switching sound off is heard, on is not.
    if (playButtonClicked) {
        playButtonClicked();
    }
    bool& value = this->*toggle.field;
    value = !value;
    PlayerPrefs::SetInt(toggle.key, value ? 1 : 0);
    Paint(this->*toggle.button, value ? buttonEnable : buttonDisable, Color::white());
}

void SettingsController::OnButtonEnableSoundClicked() {
    Flip(TOGGLES[0]);
}

void SettingsController::OnButtonEnableMusicClicked() {
    Flip(TOGGLES[1]);
    if (enableMusic) {
        if (playBackgroundMusic) {
            playBackgroundMusic();
        }
    } else if (stopBackgroundMusic) {
        stopBackgroundMusic();
    }
}

void SettingsController::OnButtonShowNumberClicked() {
    Flip(TOGGLES[2]);
}

void SettingsController::OnButtonAutoSwitchClicked() {
    Flip(TOGGLES[3]);
}

void SettingsController::OnButtonHideColoredClicked() {
    // Lists read the value the next time they are filled.
    Flip(TOGGLES[4]);
}

void SettingsController::OnButtonPromotionClicked() {
    Flip(TOGGLES[5]);
}

void SettingsController::StartBackgroundMusic() {
    if (enableMusic && playBackgroundMusic) {
        playBackgroundMusic();
    }
}

void SettingsController::PaintHighlightButton() {
    if (selectedColorIndex == 2) {
        Paint(buttonHighlight, pattern, Color::white());
    } else {
        Paint(buttonHighlight, circle, selectedColor);
    }
}

void SettingsController::OnButtonSelectColorClicked() {
    SetShown(panelBlockTouch, true);
    if (isFirstLoad) {
        isFirstLoad = false;
        Paint(buttonColor1, circle, color1);
        Paint(buttonColor2, circle, color2);
        Paint(buttonColor3, pattern, Color::white());
    }
    SetShown(check1, selectedColorIndex != 1 && selectedColorIndex != 2);
    SetShown(check2, selectedColorIndex == 1);
    SetShown(check3, selectedColorIndex == 2);
}

void SettingsController::OnButtonColorClicked(int index) {
    SetShown(panelBlockTouch, false);
    if (index == selectedColorIndex) {
        return;
    }
    selectedColorIndex = index;
    PlayerPrefs::SetInt(SETTING_SELECTED_COLOR, index);
    SelectColor();
    PaintHighlightButton();
}

void SettingsController::OnButtonCancelSelectColorClick() {
    SetShown(panelBlockTouch, false);
}

void SettingsController::OnButtonChooseMusicClicked() {
    if (playButtonClicked) {
        playButtonClicked();
    }
    DialogManager::ShowMusicSelectionDialog(false);
}

void SettingsController::OnButtonContactUsClicked() {
    if (contactUsUrl.empty() || !urlOpener) {
        Log::Error("settings: no contact page to open");
        return;
    }
    if (!urlOpener->OpenUrl(contactUsUrl)) {
        Log::Error("settings: nothing opened " + contactUsUrl);
    }
}

void SettingsController::OnButtonCreditsClicked() {
    if (creditsUrl.empty() || !urlOpener) {
        Log::Error("settings: no credits to open");
        return;
    }
    if (!urlOpener->OpenUrl(creditsUrl)) {
        Log::Error("settings: nothing opened " + creditsUrl);
    }
}
