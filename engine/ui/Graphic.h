// Something a canvas draws and the event system can hit: a color and a raycast flag over the
// object's rectangle.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

class UiRenderer;
class RectTransform;

// What the canvas knows while it draws one graphic.
struct UiDrawContext {
    Rect screenRect;       // the graphic's rectangle in screen pixels
    float alpha = 1;       // product of the canvas groups above
    float scale = 1;       // screen pixels per local unit (x)
    float canvasScale = 1; // screen pixels per canvas unit
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    virtual void Draw(UiRenderer& renderer, const UiDrawContext& context) = 0;
    // Hit test inside the rectangle; the default accepts the whole rectangle.
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }
    // Layout sizes when nothing else decides (-1: no opinion).
    virtual float PreferredSize(int /*axis*/) const { return -1; }
};
