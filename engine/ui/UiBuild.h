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

    // A rectangle spanning two anchors of the parent, inset by offsetMin (from anchorMin) and
    // offsetMax (from anchorMax): it follows the parent's size.
    struct Span {
        Vector2 anchorMin{0, 0};
        Vector2 anchorMax{1, 1};
        Vector2 offsetMin;
        Vector2 offsetMax;
        Vector2 pivot{0.5f, 0.5f};
    };

    // The presets builders use, so no builder patches anchors after placing.
    // A band along the parent's top edge, height tall, inset from the sides by side.
    static Span TopWide(float height, float side = 0, float fromTop = 0);
    // A band along the parent's bottom edge.
    static Span BottomWide(float height, float side = 0, float fromBottom = 0);
    // A band along the parent's left or right edge, width wide, inset from top and bottom.
    static Span LeftTall(float width, float top = 0, float bottom = 0);
    static Span RightTall(float width, float top = 0, float bottom = 0);
    // The whole parent, less the margins (left, bottom) and (right, top).
    static Span FullRect(Vector2 marginMin = {}, Vector2 marginMax = {});
    // Between two anchors of the parent, with the offsets as given.
    static Span Between(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {}, Vector2 offsetMax = {});
    // A rectangle of size centered on the anchor point (the parent's center unless given).
    static Placement Center(Vector2 size, Vector2 offset = {}, Vector2 anchor = {0.5f, 0.5f});

    // Gives the object a RectTransform (unless it has one) and places it.
    static RectTransform* Place(GameObject* object, const Placement& placement);
    static RectTransform* PlaceSpan(GameObject* object, const Span& span);
    // A new last child, placed.
    static GameObject* Child(GameObject* parent, const std::string& name, const Placement& placement);
    static GameObject* SpanChild(GameObject* parent, const std::string& name, const Span& span);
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
