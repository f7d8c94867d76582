#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace {

template <typename F> void ForGroups(const GameObject* object, F visit) {
    for (const GameObject* o = object; o; o = o->parent()) {
        CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (g && g->enabled()) {
            if (!visit(*g) || g->ignoreParentGroups) {
                return;
            }
        }
    }
}

} // namespace

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float alpha = 1;
    ForGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowRaycast(const GameObject* object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}
