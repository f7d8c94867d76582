// The main menu's own widgets, over the app's kit: fills, placeholders for pictures that come
// later, large icons, plain buttons, panels that fade, selection animators and numbered names.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

class Animator;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Button;

namespace MenuWidgets {

// Layout units of the main menu.
constexpr float BOTTOM_BAR = 176;
constexpr float PAGE_TITLE = 170;

RectTransform* RectOf(GameObject* object);
// A plain color on the object; raycast: it takes the taps on it.
Image* AddFill(GameObject* object, Color color, bool raycast = false);
// An image nothing is drawn in until a picture comes; the decoration shows until then.
Image* AddPlaceholder(GameObject* object, GameObject* decoration);
// An icon drawn large (an empty state's picture): the large rendering where the app has it.
Image* AddLargeIcon(GameObject* parent, const std::string& name, const std::string& icon, Vector2 position,
                    float size, Color color);
// A button on the object tinted over target (if any) when pressed; a clear hit area if it has no graphic.
Button* MakeButton(GameObject* object, Graphic* target, std::function<void()> onClick);
// A canvas group shown (taking taps) or hidden.
CanvasGroup* AddGroup(GameObject* object, bool shown);
// An "IsSelected" animator that eases paint(s) from where it is to s = 1 (selected) or 0.
Animator* AddSelectionAnimator(GameObject* object, std::function<void(float)> paint);
// The next free number among a parent's children (the ones on their way out do not count).
std::string NextName(GameObject& parent, const std::string& prefix);

} // namespace MenuWidgets
