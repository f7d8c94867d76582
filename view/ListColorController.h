// A horizontal scroll list laid out once and then frozen; items outside the visible band are
// deactivated so a long row costs only what is on screen.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

class ContentSizeFitter;
class GameObject;
class HorizontalLayoutGroup;
class ScrollRect;

class ListColorController : public Component {
public:
    // Fewer items than this stay all active and stop culling after a removal.
    static constexpr int MIN_ITEMS_TO_CULL = 7;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void DestroyItem(GameObject* item);
    void DisableScroll();
    void EnableScroll() { suspendLayout = false; }
    void Clean();
    void SelectedNextColor() {}

    const std::vector<GameObject*>& GetItems() const { return items; }
    bool IsCulling() const { return listenerId != 0; }

private:
    void OnScrollChanged();
    void Listen();
    void StopListening();
    void SetLayoutEnabled(bool enabled);
    Routine FreezeAfterFrame();
    Routine Refresh();

    ScrollRect* _scrollRect = nullptr;
    ContentSizeFitter* _contentSizeFitter = nullptr;
    HorizontalLayoutGroup* _horizontalLayoutGroup = nullptr;
    std::vector<GameObject*> items;
    float _disableMarginX = 0; // scroll-view units either side of its pivot that count as visible
    bool suspendLayout = false;
    int listenerId = 0; // 0: not listening
};
