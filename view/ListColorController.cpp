#include "view/ListColorController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void ListColorController::Awake() {
    _scrollRect = GetComponent<ScrollRect>();
    if (_scrollRect && _scrollRect->content) {
        GameObject* content = _scrollRect->content->gameObject();
        _horizontalLayoutGroup = content->GetComponent<HorizontalLayoutGroup>();
        _contentSizeFitter = content->GetComponent<ContentSizeFitter>();
    }
}

void ListColorController::OnDestroy() {
    StopListening();
}

void ListColorController::Init() {
    if (!_scrollRect || !_scrollRect->content) {
        return;
    }
    GameObject* content = _scrollRect->content->gameObject();
    float firstWidth = 0;
    if (!content->children().empty()) {
        if (auto* first = GetRectTransform(content->children().front().get())) {
            firstWidth = first->size().x;
        }
    }
    auto* own = GetRectTransform(gameObject());
    _disableMarginX = firstWidth + (own ? own->size().x / 2 : 0);
    items.clear();
    for (const auto& child : content->children()) {
        items.push_back(child.get());
    }
    StartRoutine(FreezeAfterFrame());
}

Routine ListColorController::FreezeAfterFrame() {
    co_await WaitSeconds(Time::deltaTime);
    SetLayoutEnabled(false);
    Listen();
}

void ListColorController::SetLayoutEnabled(bool enabled) {
    if (_horizontalLayoutGroup) {
        _horizontalLayoutGroup->SetEnabled(enabled);
    }
    if (_contentSizeFitter) {
        _contentSizeFitter->SetEnabled(enabled);
    }
}

void ListColorController::Listen() {
    if (_scrollRect && listenerId == 0) {
        listenerId = _scrollRect->onValueChanged.AddListener([this](Vector2) { OnScrollChanged(); });
    }
}

void ListColorController::StopListening() {
    if (_scrollRect && listenerId != 0) {
        _scrollRect->onValueChanged.RemoveListener(listenerId);
    }
    listenerId = 0;
}

void ListColorController::OnScrollChanged() {
    if (suspendLayout) {
        return;
    }
    auto* own = GetRectTransform(gameObject());
    if (!own) {
        return;
    }
    for (GameObject* item : items) {
        auto* rt = GetRectTransform(item);
        if (!rt) {
            continue;
        }
        Vector2 local;
        Vector2 screen = rt->LocalToScreenPoint({0, 0});
        bool visible = own->ScreenPointToLocal(screen, local) && local.x >= -_disableMarginX &&
                       local.x <= _disableMarginX;
        item->SetActive(visible);
    }
}

void ListColorController::DestroyItem(GameObject* item) {
    suspendLayout = true;
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) {
        suspendLayout = false;
        return;
    }
    items.erase(it);
    GameObject::Destroy(item);
    StartRoutine(Refresh());
}

Routine ListColorController::Refresh() {
    co_await WaitSeconds(0.1f);
    for (GameObject* item : items) {
        item->SetActive(true);
    }
    SetLayoutEnabled(true);
    co_await WaitSeconds(Time::deltaTime);
    if (static_cast<int>(items.size()) < MIN_ITEMS_TO_CULL) {
        StopListening(); // every item stays active from now on
    } else {
        SetLayoutEnabled(false);
    }
    suspendLayout = false;
}

void ListColorController::DisableScroll() {
    suspendLayout = true;
    SetLayoutEnabled(true);
    StopListening();
}

void ListColorController::Clean() {
    items.clear();
    DisableScroll();
}
