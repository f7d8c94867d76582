// The look shared by the dialogs and overlays, over the app's Theme: sizes and the small widget
// helpers the builders compose (rectangles, rounded cards with a shadow, pill buttons with the
// press effect, the show and hide animations). Their labels come from UiKit.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextAnchor.h"
#include "view/Theme.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

namespace DialogWidgets {

// Layout units on the 1080-wide phone canvas.
constexpr int CARD_RADIUS = 44;
constexpr int SHADOW_BLUR = 36;
constexpr float SHADOW_DROP = 14; // the shadow sits this far below the card
constexpr float BUTTON_HEIGHT = 128;
constexpr float SHOW_SECONDS = 0.22f; // dialog pop-in
constexpr float HIDE_SECONDS = 0.18f; // dialog fade-out; the toast's own is longer

constexpr Color INK = Theme::INK;           // titles
constexpr Color INK_SOFT = Theme::INK_SOFT; // body text
constexpr Color CARD = Theme::CARD;
constexpr Color SHADOW = Theme::SHADOW;
constexpr Color ACCENT = Theme::ACCENT; // primary buttons: the app's green, as everywhere
constexpr Color ACCENT_TEXT = Theme::ON_ACCENT;
constexpr Color QUIET = Theme::QUIET; // secondary buttons
constexpr Color WARNING = Theme::WARNING;
constexpr Color GOLD = Theme::GOLD;
constexpr Color TOAST = Theme::TOAST;

// A child with a rectangle, point-anchored at anchor.
GameObject* AddRect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                    Vector2 position, Vector2 size);
GameObject* AddStretched(GameObject& parent, const std::string& name);
// A nine-sliced rounded image of the given corner radius on the object.
Image* AddRoundedImage(GameObject& object, Color color, int radius);
// A card: "Shadow" and "Background" children filling the object (shadow first, so it is under).
void AddCard(GameObject& object, int radius = CARD_RADIUS);
// A pill button named name with a label child labelName; primary buttons are filled with the
// accent color. The press effect is wired.
Button* AddPillButton(GameObject& parent, const std::string& name, const std::string& labelName,
                      const std::string& caption, bool primary, Vector2 anchor, Vector2 position,
                      Vector2 size, Text** label = nullptr);
// The press effect of a plain button: a NormalButtonController and its "ButtonAnimation".
void AddPressEffect(GameObject& buttonObject);
// The dialog's canvas group and animator: "Hidden" (the start), "Show" (pop in), "Hide" (fade).
// Show on "DialogState" = 1, Hide from Show on "DialogState" = 2.
void AddDialogAnimator(GameObject& dialog);
// The same animator driven by the bool "IsDisplay" (the progress dialog).
void AddDisplayAnimator(GameObject& dialog);

} // namespace DialogWidgets
