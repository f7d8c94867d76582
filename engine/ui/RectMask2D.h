// Clips drawing and hit testing of the subtree to this object's rectangle (scroll viewports).
#pragma once

#include "engine/scene/Component.h"

class RectMask2D final : public Component {};
