// The app's one look: colors, corner radii, type sizes and spacing, in canvas units. Every scene
// builder and widget takes its values from here, so a change of color is a change of one line.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/TextAnchor.h"

namespace Theme {

// ---- colors ----
constexpr Color PAPER{0.96f, 0.96f, 0.98f, 1};       // page backgrounds
constexpr Color CARD{1, 1, 1, 1};                    // cards, bars, dialogs
constexpr Color INK{0.13f, 0.14f, 0.17f, 1};         // titles and icons
constexpr Color INK_SOFT{0.42f, 0.44f, 0.50f, 1};    // body text and subtitles
constexpr Color IDLE{0.56f, 0.58f, 0.64f, 1};        // unselected tabs and icons
constexpr Color ACCENT{0.20f, 0.70f, 0.55f, 1};      // the app's green: primary actions, selection
constexpr Color ACCENT_SOFT{0.86f, 0.95f, 0.92f, 1}; // behind accent icons, the selection halo
constexpr Color ACCENT_DEEP{0.12f, 0.52f, 0.40f, 1}; // accent text on white
constexpr Color ON_ACCENT{1, 1, 1, 1};               // text and icons on the accent
constexpr Color QUIET{0.94f, 0.94f, 0.97f, 1};       // secondary buttons, icon-button discs
constexpr Color TRACK{0.90f, 0.91f, 0.94f, 1};       // slider and switch tracks
constexpr Color HAIRLINE{0.88f, 0.89f, 0.92f, 1};    // separators
constexpr Color GOLD{1.0f, 0.74f, 0.20f, 1};         // trophies and sparkles
constexpr Color GOLD_SOFT{1.0f, 0.95f, 0.82f, 1};    // behind trophies
constexpr Color WARNING{0.96f, 0.42f, 0.38f, 1};
constexpr Color SHADOW{0.05f, 0.06f, 0.12f, 0.28f};
constexpr Color DIM{0, 0, 0, 0.45f}; // behind a modal panel
constexpr Color TOAST{0.13f, 0.14f, 0.18f, 0.94f};
constexpr Color PRESSED{0.88f, 0.88f, 0.91f, 1}; // tint of a pressed button
constexpr Color HOVER{0.95f, 0.95f, 0.97f, 1};   // tint of a button under the mouse
constexpr Color OUTLINE{0, 0, 0, 0.12f};         // the rim of a color swatch

// ---- radii ----
constexpr int RADIUS_CARD = 44;  // dialogs, large cards
constexpr int RADIUS_TILE = 40;  // list cards (news, achievements)
constexpr int RADIUS_SMALL = 26; // pictures inside cards

// ---- type sizes ----
constexpr int TYPE_DISPLAY = 72; // page titles
constexpr int TYPE_TITLE = 56;   // section titles, the empty states' headline
constexpr int TYPE_HEADING = 44; // card titles, dialog buttons
constexpr int TYPE_BODY = 40;    // messages
constexpr int TYPE_LABEL = 36;   // tabs, captions under buttons
constexpr int TYPE_SMALL = 32;   // subtitles, pills
constexpr int TYPE_TINY = 28;    // the bottom bar's captions

// ---- spacing ----
constexpr float SIDE = 48;             // page margin
constexpr float GAP = 32;              // between cards
constexpr float ICON_BUTTON = 112;     // a round icon button
constexpr float ICON = 64;             // its icon
constexpr float READABLE_WIDTH = 1280; // the widest a column of text and cards gets in landscape

// A text's look: size, color, alignment, weight.
struct TextStyle {
    int size = TYPE_BODY;
    Color color = INK;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    bool bold = false;
    float lineSpacing = 1; // of a wrapped text's lines
    bool overflow = false; // one line that may run past its box rather than wrap
    constexpr TextStyle Aligned(TextAnchor a) const { return {size, color, a, bold, lineSpacing, overflow}; }
    constexpr TextStyle Colored(Color c) const { return {size, c, alignment, bold, lineSpacing, overflow}; }
    constexpr TextStyle Sized(int s) const { return {s, color, alignment, bold, lineSpacing, overflow}; }
};

constexpr TextStyle DISPLAY{TYPE_DISPLAY, INK, TextAnchor::MiddleLeft, true};
constexpr TextStyle TITLE{TYPE_TITLE, INK, TextAnchor::MiddleLeft, true};
constexpr TextStyle HEADING{TYPE_HEADING, INK, TextAnchor::MiddleLeft, true};
constexpr TextStyle BODY{TYPE_BODY, INK_SOFT, TextAnchor::UpperCenter, false};
constexpr TextStyle SUBTITLE{TYPE_SMALL, INK_SOFT, TextAnchor::MiddleLeft, false};
constexpr TextStyle CAPTION{TYPE_LABEL, INK, TextAnchor::MiddleCenter, false};

} // namespace Theme
