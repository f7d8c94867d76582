// The tablet layout rule: on a tablet the canvas is laid out 1536 units wide instead of the
// phone's 1080, so the same screens get more room rather than larger widgets.
#pragma once

#include "engine/scene/Component.h"

class CanvasScaleController : public Component {
public:
    // Changes the scaler of this object's canvas (on this object or above it).
    void Awake() override;
};
