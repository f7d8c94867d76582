#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->IsMarkedForDestroy())
            continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt)
            continue;
        LayoutElement* e = child->GetComponent<LayoutElement>();
        if (e && e->enabled() && e->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

RectTransform* LayoutGroup::Self() const {
    return GetComponent<RectTransform>();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = Self();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    float s = size >= 0 ? size : (axis == 0 ? child.sizeDelta.x : child.sizeDelta.y);
    if (axis == 0) {
        if (size >= 0)
            child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + s * child.pivot.x * child.localScale.x;
    } else {
        if (size >= 0)
            child.sizeDelta.y = size;
        child.anchoredPosition.y = -pos - s * (1 - child.pivot.y) * child.localScale.y;
    }
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
    if (RectTransform* rt = Self()) {
        rt->layoutMin[axis] = min;
        rt->layoutPreferred[axis] = preferred;
        rt->layoutFlexible[axis] = flexible;
    }
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = preferred = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
        flexible = 0;
    } else {
        min = LayoutRebuilder::GetMinSize(child, axis);
        preferred = LayoutRebuilder::GetPreferredSize(child, axis);
        flexible = LayoutRebuilder::GetFlexibleSize(child, axis);
    }
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    bool alongOtherAxis = isVertical != (axis == 1);
    auto children = LayoutChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        float min, preferred, flexible;
        GetChildSizes(*children[i], axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            float gap = i > 0 ? spacing : 0;
            totalMin += min + gap;
            totalPreferred += preferred + gap;
            totalFlexible += flexible;
        }
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInput(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = Self();
    if (!self)
        return;
    float size = axis == 0 ? self->rect().width : self->rect().height;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    auto children = LayoutChildren();
    if (reverseArrangement)
        std::reverse(children.begin(), children.end());
    // A child fills its slot when the group sets sizes; otherwise it keeps its own, aligned in the slot.
    auto placeInSlot = [&](RectTransform& child, float pos, float slot) {
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, slot);
        } else {
            float own = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
            SetChildAlongAxis(child, axis, pos + (slot - own) * alignmentOnAxis);
        }
    };

    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            placeInSlot(*child, GetStartOffset(axis, required), required);
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float totalMin = self->layoutMin[axis], totalPreferred = std::max(totalMin, self->layoutPreferred[axis]);
    float totalFlexible = self->layoutFlexible[axis];
    float itemFlexibleMultiplier = 0;
    float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0) {
            pos = GetStartOffset(axis,
                                 totalPreferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        } else {
            itemFlexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0;
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize =
            Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        placeInSlot(*child, pos, childSize);
        pos += childSize + spacing;
    }
}
