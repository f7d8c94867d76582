// The template of the settings screen: a titled page of two cards (six switches; the highlight
// color, music and contact rows) and the highlight color chooser over it, with its controller.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "view/Theme.h"

class GameObject;
class SettingsController;

struct SettingsPanelValues {
    // The three highlight colors; the third is shown as the striped swatch.
    Color color1{0.62f, 0.65f, 0.72f, 1};
    Color color2{0.52f, 0.76f, 0.98f, 1};
    Color color3{1, 1, 1, 1};
    Color accent = Theme::ACCENT; // switches that are on, the check mark
    std::string contactUsUrl;
    std::string creditsUrl; // empty: the CREDITS.txt among the app's packaged files
    float topPadding = 0; // canvas units kept free at the top (the safe area)
};

// Builds "pnlSettings" as the last child of parent, stretched over it, and returns its controller.
// The controller's services (URL opener, sounds, music dialog) are the caller's to set before the
// scene starts.
SettingsController* BuildSettingsPanel(GameObject& parent, const SettingsPanelValues& values);
// One column of the two cards (upright), or the two cards side by side under the title (a wide
// page, where one column would run below the window). Cards that would still reach below
// bottom (canvas units down from the page's top; pageWidth across) are drawn smaller, so every row stays in reach.
enum class SettingsColumns { One, Two };
void LayoutSettingsPanel(GameObject& page, SettingsColumns columns, float pageWidth, float bottom);
