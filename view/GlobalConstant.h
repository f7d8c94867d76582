// The fixed palette (ten base colors, ten shades each) and the message texts and settings-store
// keys that several screens share, so each is written once.
#pragma once

#include <array>

#include "engine/core/Color.h"

class GlobalConstant {
public:
    using ShadeTable = std::array<Color, 10>;

    // The base colors by index; shade 4 of each table equals its base color, except for bases 1 and 3.
    static const std::array<Color, 10> BaseColors;

    static const ShadeTable GrayColors;
    static const ShadeTable BrownColors;
    static const ShadeTable OrgangeColors;
    static const ShadeTable YellowColors;
    static const ShadeTable GreenColors;
    static const ShadeTable CyanColors;
    static const ShadeTable BlueColors;
    static const ShadeTable PurpleColors;
    static const ShadeTable PinkColors;
    static const ShadeTable RedColors;

    // The shade table of a base index; any index outside 0..9 gives GreenColors. The table itself,
    // not a copy, so callers may compare addresses.
    static const ShadeTable& GetColorsByIndex(int index);

    // Messages ("\n" and "\r\n" are line breaks the dialogs show as such).
    static constexpr const char* ERROR_NETWORK =
        "Oops... Network error!\nPlease check your internet connection and retry";
    static constexpr const char* ERROR_LOAD_GAME_DATA =
        "Oops... LOAD GAME DATA ERROR\nPlease check your internet connection and retry";
    static constexpr const char* ERROR_LOAD_AD_CONFIG =
        "Oops... LOAD AD ERROR\nPlease check your internet connection and retry";
    static constexpr const char* ERROR_DOWNLOAD_MUSIC_FAILED =
        "Oops... DOWNLOAD SONG ERROR!\nPlease check your internet connection and retry";
    static constexpr const char* ERROR_SONG_NOT_FOUND =
        "Oops... SONG NOT FOUND ERROR!\nPlease try again later";
    static constexpr const char* ERROR_BONUS_HAS_CLAIMED = "Oops... This bonus has claimed!!!";
    static constexpr const char* ERROR_CLAIMED_BONUS_SUCCESS =
        "Congratulation! You've got new bonus!\r\nPlease check bonus tab...";
    // A link the system could not hand to any app (no browser, no mail program).
    static constexpr const char* MESSAGE_LINK_NOT_OPENED = "Nothing on this device can open the link";
    static constexpr const char* MESSAGE_SAVE_IMAGE_SUCCESS = "Save image successfully!";
    // The label of the error dialog's button on every loading failure.
    static constexpr const char* BUTTON_RETRY = "Retry";

    // File names in the persistent data folder.
    static constexpr const char* SHARE_IMAGE = "share.png";

    // Settings-store keys handing work from the coloring scene to the main menu's next catalog load
    // (ints; absent when there is nothing to redraw).
    static constexpr const char* REQUEST_DRAW_THUMB = "request_draw_thumb";
    static constexpr const char* REQUEST_DRAW_GAME_VERSION = "request_draw_version";
    // Settings-store key of the chosen song (string, default DEFAULT_MUSIC_ID).
    static constexpr const char* CURRENT_MUSIC_ID_KEY = "current_music_id_key";
    static constexpr const char* DEFAULT_MUSIC_ID = "default_bg";
    // The music list address is a deployment setting of the main menu; this one stays empty.
    static constexpr const char* MusicListUrl = "";
    // Settings-store key of the rate-us schedule (int, index into the finish delays, default 0).
    static constexpr const char* CURRENT_DELAY_FINISHED = "current_delay_game_finished";
    // Settings-store key of the installation id (a 36-character GUID text, made once).
    static constexpr const char* NOTIFICATION_ID = "notification_id";
    // Settings-store keys of the user's settings (ints, 1 = on), read by the settings screen.
    static constexpr const char* SETTING_ENABLE_SOUND = "setting_enable_sound";
    static constexpr const char* SETTING_ENABLE_MUSIC = "setting_enable_music";
    static constexpr const char* SETTING_SHOW_NUMBER = "setting_show_number";
    static constexpr const char* SETTING_AUTO_SWITCH = "setting_auto_switch";
    static constexpr const char* SETTING_HIDE_COLORED = "setting_hide_colored";
    static constexpr const char* SETTING_ENABLE_PROMOTION = "setting_enable_promotion";
    static constexpr const char* SETTING_SELECTED_COLOR = "setting_selected_color";

    // Cache times in the data-cache list, local time.
    static constexpr const char* TIME_FORMAT = "yyyy/MM/dd HH:mm:ss";
};
