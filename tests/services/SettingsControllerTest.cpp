#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFind.h"
#include "services/DialogLayerBuilder.h"
#include "services/DialogManager.h"
#include "services/DialogMusicSelectionController.h"
#include "services/SettingsController.h"
#include "services/SettingsPanelBuilder.h"

namespace {

class RecordingOpener : public UrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The settings screen built by its template in a fresh data folder, started, and tapped by the
// object names that automation scripts use.
class SettingsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("settings_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Application::persistentDataPath = folder.string();
        PlayerPrefs::Reload();
        Time::Reset(Time::Clock::Virtual);
        Screen::Reset();
        Screen::SetResolution(1080, 1920);
        Input::Reset();
        Log::SetSink([this](Log::Level level, const std::string& line) {
            if (level == Log::Level::Error) {
                errors.push_back(line);
            }
        });
        values.contactUsUrl = "https://tintara.example/contact";
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        PlayerPrefs::Reload();
        std::filesystem::remove_all(folder);
    }

    // One scene: a canvas holding the settings screen, run up to its first frame.
    SettingsController* StartScene() {
        GameObject* canvasObject = engine.CreateRoot("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        SettingsController* settings = BuildSettingsPanel(*canvasObject, values);
        settings->urlOpener = &opener;
        settings->playButtonClicked = [this] {
            calls.push_back(std::string("click sound=") +
                            (SettingsController::instance->enableSound ? "on" : "off"));
        };
        settings->playBackgroundMusic = [this] { calls.push_back("play music"); };
        settings->stopBackgroundMusic = [this] { calls.push_back("stop music"); };
        engine.RunFrame();
        return settings;
    }

    void Tap(const std::string& name) {
        GameObject* object = UiFind::FindObject(engine, name);
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        auto rect = UiFind::ScreenRect(*object);
        ASSERT_TRUE(rect) << name;
        Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
        events.InjectPointerDown(0, centre);
        engine.RunFrame();
        events.InjectPointerUp(0, centre);
        engine.RunFrame();
    }

    Image* ImageOf(const std::string& name) const {
        GameObject* object = UiFind::FindObject(engine, name, true);
        return object ? object->GetComponent<Image>() : nullptr;
    }
    bool Shown(const std::string& name) const {
        GameObject* object = UiFind::FindObject(engine, name, true);
        return object && object->activeInHierarchy();
    }

    static inline int counter = 0;
    std::filesystem::path folder;
    Engine engine;
    EventSystem events{engine};
    SettingsPanelValues values;
    RecordingOpener opener;
    std::vector<std::string> calls;
    std::vector<std::string> errors;
};

struct ToggleCase {
    const char* button;
    const char* key;
    bool SettingsController::*field;
    bool freshValue;
};
const ToggleCase TOGGLES[] = {
    {"buttonEnableSound", "setting_enable_sound", &SettingsController::enableSound, true},
    {"buttonEnableMusic", "setting_enable_music", &SettingsController::enableMusic, true},
    {"buttonShowNumber", "setting_show_number", &SettingsController::showNumber, true},
    {"buttonAutoSwitch", "setting_auto_switch", &SettingsController::autoSwitch, true},
    {"buttonHideColored", "setting_hide_colored", &SettingsController::hideColored, false},
    {"buttonPromotion", "setting_enable_promotion", &SettingsController::enablePromotion, true},
};

} // namespace

TEST_F(SettingsScreen, AFreshInstallHasItsDefaultsAndWritesNothing) {
    SettingsController* settings = StartScene();
    EXPECT_EQ(SettingsController::instance, settings);
    for (const ToggleCase& t : TOGGLES) {
        EXPECT_EQ(settings->*t.field, t.freshValue) << t.key;
        EXPECT_FALSE(PlayerPrefs::HasKey(t.key)) << t.key;
        Image* toggle = ImageOf(t.button);
        ASSERT_NE(toggle, nullptr) << t.button;
        EXPECT_EQ(toggle->sprite, t.freshValue ? settings->buttonEnable : settings->buttonDisable)
            << t.button;
    }
    EXPECT_TRUE(settings->IsEnableSound() && settings->IsEnableMusic() && settings->IsShowNumber() &&
                settings->IsAutoSwitch() && settings->IsEnablePromotion());
    EXPECT_FALSE(settings->IsHideColored());
    // Color 3, the striped swatch, shown in white.
    EXPECT_EQ(settings->GetSelectedColorIndex(), 2);
    EXPECT_EQ(settings->GetSelectedColor(), values.color3);
    EXPECT_FALSE(PlayerPrefs::HasKey("setting_selected_color"));
    EXPECT_EQ(ImageOf("buttonHighlight")->sprite, settings->pattern);
    EXPECT_EQ(ImageOf("buttonHighlight")->color, Color::white());
    EXPECT_FALSE(Shown("panelBlockTouch"));
}

TEST_F(SettingsScreen, OnlyAStoredOneReadsAsOn) {
    struct Case {
        int stored;
        bool on;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        for (const ToggleCase& t : TOGGLES) {
            PlayerPrefs::SetInt(t.key, c.stored);
        }
        PlayerPrefs::SetInt("setting_selected_color", 1);
        SettingsController* settings = StartScene();
        for (const ToggleCase& t : TOGGLES) {
            EXPECT_EQ(settings->*t.field, c.on) << t.key << " stored " << c.stored;
        }
        EXPECT_EQ(settings->GetSelectedColor(), values.color2);
        EXPECT_EQ(ImageOf("buttonHighlight")->sprite, settings->circle);
        EXPECT_EQ(ImageOf("buttonHighlight")->color, values.color2);
        GameObject::Destroy(settings->gameObject()->parent());
        engine.RunFrame();
    }
}

TEST_F(SettingsScreen, EachSwitchFlipsItsFieldStoresItAndShowsIt) {
    SettingsController* settings = StartScene();
    for (const ToggleCase& t : TOGGLES) {
        for (bool expected : {!t.freshValue, t.freshValue}) {
            Tap(t.button);
            EXPECT_EQ(settings->*t.field, expected) << t.button;
            EXPECT_EQ(PlayerPrefs::GetInt(t.key, 99), expected ? 1 : 0) << t.button;
            EXPECT_EQ(ImageOf(t.button)->sprite, expected ? settings->buttonEnable : settings->buttonDisable)
                << t.button;
        }
    }
    // Nothing else changed: every key holds its fresh value again.
    for (const ToggleCase& t : TOGGLES) {
        EXPECT_EQ(settings->*t.field, t.freshValue) << t.key;
    }
    // Kept on disk: a restart of the app reads the last values.
    Tap("buttonShowNumber");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("setting_show_number", 1), 0);
}

TEST_F(SettingsScreen, TheClickSoundsByTheValueBeforeTheFlip) {
    StartScene();
    Tap("buttonEnableSound"); // off: heard
    Tap("buttonEnableSound"); // on: not heard
    EXPECT_EQ(calls, (std::vector<std::string>{"click sound=on", "click sound=off"}));
}

TEST_F(SettingsScreen, TheMusicSwitchStopsAndStartsTheSong) {
    SettingsController* settings = StartScene();
    settings->StartBackgroundMusic();
    Tap("buttonEnableMusic");
    settings->StartBackgroundMusic(); // off: stays silent
    Tap("buttonEnableMusic");
    EXPECT_EQ(calls, (std::vector<std::string>{"play music", "click sound=on", "stop music", "click sound=on",
                                               "play music"}));
}

TEST_F(SettingsScreen, TheChooserStoresANewHighlightColorOnly) {
    SettingsController* settings = StartScene();
    Tap("buttonHighlight");
    ASSERT_TRUE(Shown("panelBlockTouch"));
    EXPECT_EQ(ImageOf("buttonColor1")->color, values.color1);
    EXPECT_EQ(ImageOf("buttonColor2")->color, values.color2);
    EXPECT_EQ(ImageOf("buttonColor3")->sprite, settings->pattern);
    EXPECT_FALSE(Shown("check1"));
    EXPECT_FALSE(Shown("check2"));
    EXPECT_TRUE(Shown("check3"));

    // The selected swatch closes the chooser and stores nothing.
    Tap("buttonColor3");
    EXPECT_FALSE(Shown("panelBlockTouch"));
    EXPECT_FALSE(PlayerPrefs::HasKey("setting_selected_color"));

    // A tap on the card beside the swatches keeps it open; the backdrop closes it.
    Tap("rowHighlight");
    Tap("ChooserCard/Title");
    EXPECT_TRUE(Shown("panelBlockTouch"));
    Tap("panelBlockTouch/Backdrop");
    EXPECT_FALSE(Shown("panelBlockTouch"));

    Tap("buttonHighlight");
    Tap("buttonColor1");
    EXPECT_FALSE(Shown("panelBlockTouch"));
    EXPECT_EQ(PlayerPrefs::GetInt("setting_selected_color", 99), 0);
    EXPECT_EQ(settings->GetSelectedColorIndex(), 0);
    EXPECT_EQ(settings->GetSelectedColor(), values.color1);
    EXPECT_EQ(ImageOf("buttonHighlight")->sprite, settings->circle);
    EXPECT_EQ(ImageOf("buttonHighlight")->color, values.color1);

    Tap("buttonHighlight");
    EXPECT_TRUE(Shown("check1"));
    EXPECT_FALSE(Shown("check3"));
    Tap("buttonCancelSelectColor");
    EXPECT_FALSE(Shown("panelBlockTouch"));
    EXPECT_EQ(PlayerPrefs::GetInt("setting_selected_color", 99), 0);
}

TEST_F(SettingsScreen, TheContactButtonOpensThePageOnce) {
    StartScene();
    Tap("buttonContactUs");
    EXPECT_EQ(opener.opened, std::vector<std::string>{values.contactUsUrl});
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsScreen, WithoutAContactPageOrOpenerNothingOpens) {
    values.contactUsUrl = "";
    StartScene();
    Tap("buttonContactUs");
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SettingsScreen, TheMusicButtonClicksThenOpensTheDialog) {
    SettingsController* settings = StartScene();
    DialogManager* dialogs = BuildDialogLayer(*settings->gameObject()->parent());
    engine.RunFrame();
    size_t openAtClick = 99;
    settings->playButtonClicked = [&] { openAtClick = dialogs->GetOpenDialogs().size(); };
    Tap("buttonChooseMusic");
    EXPECT_EQ(openAtClick, 0u);
    ASSERT_EQ(dialogs->GetOpenDialogs().size(), 1u);
    GameObject* dialog = dialogs->GetTopDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetComponent<DialogMusicSelectionController>(), nullptr);
    // Over the settings screen, not behind the layer's other dialogs.
    EXPECT_EQ(dialog->GetSiblingIndex(), static_cast<int>(dialog->parent()->children().size()) - 1);
}

TEST_F(SettingsScreen, HideColoredReachesTheListsOfThisSceneAndTheNext) {
    SettingsController* settings = StartScene();
    EXPECT_FALSE(SettingsController::IsOn(SettingsController::SETTING_HIDE_COLORED));
    Tap("buttonHideColored");
    EXPECT_TRUE(SettingsController::instance->hideColored);
    EXPECT_TRUE(SettingsController::IsOn(SettingsController::SETTING_HIDE_COLORED));

    // Leaving the scene leaves no controller behind; the stored value still answers.
    GameObject::Destroy(settings->gameObject()->parent());
    engine.RunFrame();
    EXPECT_EQ(SettingsController::instance, nullptr);
    EXPECT_TRUE(SettingsController::IsOn(SettingsController::SETTING_HIDE_COLORED));

    SettingsController* next = StartScene();
    EXPECT_EQ(SettingsController::instance, next);
    EXPECT_TRUE(next->hideColored);
    EXPECT_EQ(ImageOf("buttonHideColored")->sprite, next->buttonEnable);
}

TEST_F(SettingsScreen, TheControllerOfTheNewerSceneStaysTheInstance) {
    SettingsController* first = StartScene();
    SettingsController* second = StartScene();
    EXPECT_EQ(SettingsController::instance, second);
    GameObject::Destroy(first->gameObject()->parent());
    engine.RunFrame();
    EXPECT_EQ(SettingsController::instance, second);
}
