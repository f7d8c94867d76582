// The demo's controller for its zoom view: a tap that the view reports fills the area under it;
// pinches, drags and the wheel only move the picture.
#pragma once

#include "view/IGameController.h"

class DemoPicture;
class UIZoomImage;

class DemoGameController : public IGameController {
public:
    DemoPicture* picture = nullptr;
    UIZoomImage* zoomImage = nullptr;

    // The view's resting place is known once it has started.
    void Start() override;

    void OnZoomChanged(float /*scale*/) override {}
    void OnClicked(const PointerEventData& eventData) override;
    void OnStartZoom() override {}
    void OnStartDrag() override {}
    void OnEndDrag(float /*scale*/) override {}
};
