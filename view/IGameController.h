// The component a zoom view reports to: taps on the picture and changes of its zoom. The coloring
// scene's controller and the developer test controllers implement it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

class IGameController : public Component {
public:
    // The view's scale (x) after a wheel notch, after each frame of its animations, and once when a
    // pinch ends.
    virtual void OnZoomChanged(float scale) = 0;
    // A tap on the picture: press and release with no drag and no other finger in between.
    virtual void OnClicked(const PointerEventData& eventData) = 0;
    // The first frame of a pinch.
    virtual void OnStartZoom() = 0;
    // Never called by the view; kept so that controllers share one shape.
    virtual void OnStartDrag() = 0;
    // A one-finger drag ended because no finger, or three or more, are on the picture.
    virtual void OnEndDrag(float scale) = 0;
};
