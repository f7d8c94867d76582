#include "app/EmptyStateSwitch.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void EmptyStateSwitch::LateUpdate() {
    if (!list || !emptyState)
        return;
    bool empty = true;
    for (const auto& row : list->gameObject()->children()) {
        if (row->activeSelf() && !row->IsMarkedForDestroy()) {
            empty = false;
            break;
        }
    }
    if (emptyState->activeSelf() != empty)
        emptyState->SetActive(empty);
}
