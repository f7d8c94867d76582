// The app's small widget kit over the Theme: label, card, pill, icon and icon button. Builders
// place an object (UiBuild) and dress it with one of these; the look stays in one place.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/UiBuild.h"
#include "view/Theme.h"

class Button;
class GameObject;
class Image;
class Text;

class UiKit {
public:
    // A label on the object. Labels let taps through to what lies behind them.
    static Text* Label(GameObject* object, const std::string& text, const Theme::TextStyle& style);
    // A placed child label.
    static Text* AddLabel(GameObject* parent, const std::string& name, const UiBuild::Span& span,
                          const std::string& text, const Theme::TextStyle& style);

    // A nine-sliced rounded rectangle with its color baked in (drawn untinted, the cheap way).
    static Image* Card(GameObject* object, int radius, Color color = Theme::CARD, bool raycast = false);
    // A rounded rectangle of white coverage tinted by color, for shapes whose color animates.
    static Image* Pill(GameObject* object, float radius, Color color, bool raycast = false);
    // The soft shadow of a card of the same radius: a sibling drawn just before the card, over the
    // card's rectangle grown by blur on every side and dropped by drop. Follows the card's anchors.
    static Image* Shadow(GameObject* card, int radius, int blur, float drop, float alpha);

    // A placed child showing one of the app's icons, tinted.
    static Image* Icon(GameObject* parent, const std::string& name, const std::string& icon,
                       const UiBuild::Placement& placement, Color color = Theme::INK);
    // A round button: a disc (the hit area) with an icon in its middle, tinted when pressed and
    // under the mouse; onClick may be empty and wired later.
    struct IconButtonStyle {
        float size = Theme::ICON_BUTTON;
        float iconSize = Theme::ICON;
        Color disc = Theme::QUIET;
        Color icon = Theme::INK;
    };
    static Button* IconButton(GameObject* parent, const std::string& name, const std::string& icon,
                              const UiBuild::Placement& placement, const IconButtonStyle& style,
                              std::function<void()> onClick = {});
    // The theme's press and hover tints on a button over its target graphic (the desktop host
    // tells a button the mouse is over it).
    static void StyleButton(Button& button);
};
