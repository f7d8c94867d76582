// Shows an empty-state message while a list has no active rows, and hides it once rows come.
// The lists are filled by their controllers at any time, so it looks every frame.
#pragma once

#include "engine/scene/Component.h"

class GameObject;
class RectTransform;

class EmptyStateSwitch : public Component {
public:
    RectTransform* list = nullptr; // the rows are its children
    GameObject* emptyState = nullptr;

    void LateUpdate() override;
};
