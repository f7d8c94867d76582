// Opacity, touch blocking and interactivity for a whole subtree. Nested groups multiply their
// alpha and AND their flags, unless a group ignores the ones above it.
#pragma once

#include "engine/scene/Component.h"

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1;            // 0..1, multiplies every graphic below
    bool interactable = true;   // buttons below accept clicks
    bool blocksRaycasts = true; // graphics below can be hit; false lets touches through
    bool ignoreParentGroups = false;

    // The combined state at an object, from its own group up to the first that ignores its parents.
    static float GroupAlpha(const GameObject* object);
    static bool GroupsAllowRaycast(const GameObject* object);
    static bool GroupsAllowInteraction(const GameObject* object);
};
