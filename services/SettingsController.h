// The user's settings and the settings screen: seven values of the settings store, read when the
// scene starts, kept in fields that other screens read through `instance`, and written back the
// moment the user changes one; the toggles, the highlight color chooser, music and contact buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "services/SoundManager.h"
#include "view/GlobalConstant.h"

class GameObject;
class Image;
class UrlOpener;

class SettingsController : public Component {
public:
    // The controller of the current scene; set when it starts, cleared when it goes.
    static inline SettingsController* instance = nullptr;

    // Settings-store keys (integers). The on/off values are 1 or 0; only 1 reads as on.
    static constexpr const char* SETTING_ENABLE_SOUND = GlobalConstant::SETTING_ENABLE_SOUND;
    static constexpr const char* SETTING_ENABLE_MUSIC = GlobalConstant::SETTING_ENABLE_MUSIC;
    static constexpr const char* SETTING_SHOW_NUMBER = GlobalConstant::SETTING_SHOW_NUMBER;
    static constexpr const char* SETTING_AUTO_SWITCH = GlobalConstant::SETTING_AUTO_SWITCH;
    static constexpr const char* SETTING_HIDE_COLORED = GlobalConstant::SETTING_HIDE_COLORED;
    static constexpr const char* SETTING_ENABLE_PROMOTION = GlobalConstant::SETTING_ENABLE_PROMOTION;
    static constexpr const char* SETTING_SELECTED_COLOR = GlobalConstant::SETTING_SELECTED_COLOR;
    // Values of a fresh install.
    static constexpr int DEFAULT_ENABLE_SOUND = 1;
    static constexpr int DEFAULT_ENABLE_MUSIC = 1;
    static constexpr int DEFAULT_SHOW_NUMBER = 1;
    static constexpr int DEFAULT_AUTO_SWITCH = 1;
    static constexpr int DEFAULT_HIDE_COLORED = 0;
    static constexpr int DEFAULT_ENABLE_PROMOTION = 1;
    static constexpr int DEFAULT_SELECTED_COLOR = 2;

    bool enableSound = true;                         // effect sounds play only while on
    bool enableMusic = true;                         // background music plays only while on
    bool showNumber = true;                          // kept and shown here only
    bool autoSwitch = true;                          // kept and shown here only
    bool hideColored = false;                        // picture lists leave out finished pictures while on
    bool enablePromotion = true;                     // kept and shown here only
    int selectedColorIndex = DEFAULT_SELECTED_COLOR; // highlight color 0, 1 or 2

    // Scene values: the three highlight colors and the sprites of the controls.
    Color selectedColor;
    Color color1, color2, color3;
    std::shared_ptr<Sprite> buttonEnable, buttonDisable; // a toggle on and off
    std::shared_ptr<Sprite> circle;                      // swatch of colors 1 and 2, tinted
    std::shared_ptr<Sprite> pattern;                     // swatch of color 3, drawn in white

    // Scene parts; any may be missing (a scene that only keeps the values has none).
    Image* buttonEnableSound = nullptr;
    Image* buttonEnableMusic = nullptr;
    Image* buttonShowNumber = nullptr;
    Image* buttonAutoSwitch = nullptr;
    Image* buttonHideColored = nullptr;
    Image* buttonPromotion = nullptr;
    Image* buttonHighlight = nullptr;
    GameObject* panelBlockTouch = nullptr; // the color chooser overlay
    Image* buttonColor1 = nullptr;
    Image* buttonColor2 = nullptr;
    Image* buttonColor3 = nullptr;
    GameObject* check1 = nullptr;
    GameObject* check2 = nullptr;
    GameObject* check3 = nullptr;

    std::string contactUsUrl; // deployment setting
    std::string creditsUrl;   // who made the pictures and the clip art they come from
    bool updateUIOnLoad = true;
    bool isFirstLoad = true; // the chooser's swatches are not painted yet

    // Services; the sound ones default to the app's sound manager, and tests may replace them.
    UrlOpener* urlOpener = nullptr;
    std::function<void()> playButtonClicked = &SoundManager::PlayButtonClicked; // only while sound is on
    std::function<void()> playBackgroundMusic = [] { SoundManager::PlayBackgroundMusic(); }; // the chosen song
    std::function<void()> stopBackgroundMusic = &SoundManager::StopBackgroundMusic;

    void Start() override;
    void OnDestroy() override;

    bool IsEnableSound() const { return enableSound; }
    bool IsEnableMusic() const { return enableMusic; }
    bool IsShowNumber() const { return showNumber; }
    bool IsAutoSwitch() const { return autoSwitch; }
    bool IsHideColored() const { return hideColored; }
    bool IsEnablePromotion() const { return enablePromotion; }
    int GetSelectedColorIndex() const { return selectedColorIndex; }
    Color GetSelectedColor() const { return selectedColor; }

    // For readers in a scene that may hold no settings controller: the current controller's value
    // of an on/off key, else the stored value.
    static bool IsOn(const std::string& key);

    // Starts the background music if music is on.
    void StartBackgroundMusic();

    void OnButtonEnableSoundClicked();
    void OnButtonEnableMusicClicked();
    void OnButtonShowNumberClicked();
    void OnButtonAutoSwitchClicked();
    void OnButtonHideColoredClicked();
    void OnButtonPromotionClicked();
    void OnButtonSelectColorClicked();
    void OnButtonColorClicked(int index);
    void OnButtonCancelSelectColorClick();
    void OnButtonChooseMusicClicked();
    void OnButtonContactUsClicked();
    void OnButtonCreditsClicked();

private:
    struct Toggle;
    static const Toggle TOGGLES[6];

    void ReadValues();
    void SelectColor();
    void ShowToggles();
    void Flip(const Toggle& toggle);
    void PaintHighlightButton();
};
