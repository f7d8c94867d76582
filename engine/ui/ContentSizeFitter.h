// Sizes its own rectangle to what its content needs (a group's children, a text's lines).
#pragma once

#include "engine/scene/Component.h"

class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    FitMode Fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
    // Applies the fit along the axis from the sizes of the last layout input pass.
    void SetLayout(int axis);
};
