#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

LayoutGroup* ActiveGroup(const GameObject& o) {
    LayoutGroup* g = o.GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

ContentSizeFitter* ActiveFitter(const GameObject& o) {
    ContentSizeFitter* f = o.GetComponent<ContentSizeFitter>();
    return f && f->enabled() ? f : nullptr;
}

// Sizes from the object's own content: its graphics, then a layout element's overrides.
void ContentInput(GameObject& o, RectTransform& rt, int axis) {
    float min = 0, preferred = 0, flexible = 0;
    for (auto& c : o.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
            preferred = std::max(preferred, g->PreferredSize(axis));
        }
    }
    rt.layoutMin[axis] = min;
    rt.layoutPreferred[axis] = preferred;
    rt.layoutFlexible[axis] = flexible;
}

void ApplyElementOverrides(GameObject& o, RectTransform& rt, int axis) {
    LayoutElement* e = o.GetComponent<LayoutElement>();
    if (!e || !e->enabled())
        return;
    if (e->Min(axis) >= 0)
        rt.layoutMin[axis] = e->Min(axis);
    if (e->Preferred(axis) >= 0)
        rt.layoutPreferred[axis] = e->Preferred(axis);
    if (e->Flexible(axis) >= 0)
        rt.layoutFlexible[axis] = e->Flexible(axis);
}

bool Active(const GameObject& o) {
    return o.activeSelf() && !o.IsMarkedForDestroy();
}

void CollectInput(GameObject& o, int axis, bool parentHasGroup) {
    LayoutGroup* group = ActiveGroup(o);
    for (size_t i = 0; i < o.children().size(); ++i) {
        GameObject& child = *o.children()[i];
        if (Active(child))
            CollectInput(child, axis, group != nullptr);
    }
    RectTransform* rt = o.GetComponent<RectTransform>();
    // Only what a group or a fitter reads is worth measuring.
    if (!rt || !(group || parentHasGroup || ActiveFitter(o)))
        return;
    if (group) {
        group->CalculateLayoutInput(axis);
    } else {
        ContentInput(o, *rt, axis);
    }
    ApplyElementOverrides(o, *rt, axis);
}

void ApplyLayout(GameObject& o, int axis) {
    if (ContentSizeFitter* f = ActiveFitter(o))
        f->SetLayout(axis);
    if (LayoutGroup* g = ActiveGroup(o))
        g->SetLayout(axis);
    for (size_t i = 0; i < o.children().size(); ++i) {
        GameObject& child = *o.children()[i];
        if (Active(child))
            ApplyLayout(child, axis);
    }
}

} // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CollectInput(root, axis, false);
        ApplyLayout(root, axis);
    }
}

float LayoutRebuilder::GetMinSize(const RectTransform& rt, int axis) {
    return rt.layoutMin[axis];
}

float LayoutRebuilder::GetPreferredSize(const RectTransform& rt, int axis) {
    return std::max(rt.layoutMin[axis], rt.layoutPreferred[axis]);
}

float LayoutRebuilder::GetFlexibleSize(const RectTransform& rt, int axis) {
    return rt.layoutFlexible[axis];
}
