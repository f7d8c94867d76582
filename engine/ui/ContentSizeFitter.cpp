#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/GameObject.h"

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = GetComponent<RectTransform>();
    FitMode mode = Fit(axis);
    if (!rt || mode == FitMode::Unconstrained) {
        return;
    }
    float size = mode == FitMode::MinSize ? LayoutRebuilder::GetMinSize(*rt, axis)
                                          : LayoutRebuilder::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}
