// What scene builders and tests write over and over: a child object with its rectangle placed in
// the parent, and the common widgets on one (image, text, button) in one call each.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextAnchor.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

class UiBuild {
public:
    // A rectangle in its parent, in parent units: point anchors (a fraction of the parent's
    // rectangle), the pivot (a fraction of this one), the pivot's offset from the anchor, the size.
    struct Placement {
        Vector2 anchor{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 position;
        Vector2 size;
    };

    // Gives the object a RectTransform (unless it has one) and places it.
    static RectTransform* Place(GameObject* object, const Placement& placement);
    // A new last child, placed.
    static GameObject* Child(GameObject* parent, const std::string& name, const Placement& placement);
    // A new last child covering its parent exactly.
    static GameObject* StretchedChild(GameObject* parent, const std::string& name);

    // A placed child showing a color (a sprite can be set on the result).
    static Image* AddImage(GameObject* parent, const std::string& name, const Placement& placement,
                           Color color = Color::white());
    // A placed child label. Labels let taps through to what lies behind them.
    static Text* AddText(GameObject* parent, const std::string& name, const Placement& placement,
                         const std::string& text, int fontSize,
                         TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::black());
    // A placed child with an image of the color and a button running onClick.
    static Button* AddButton(GameObject* parent, const std::string& name, const Placement& placement,
                             Color color, std::function<void()> onClick = {});
};
