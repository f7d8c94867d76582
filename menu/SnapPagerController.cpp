#include "menu/SnapPagerController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "catalog/GlobalGameState.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/UIPageItem.h"
#include "services/DialogManager.h"
#include "services/PanelContinueController.h"
#include "services/SoundManager.h"
#include "view/GlobalConstant.h"

namespace {

// Steps of a motion of `seconds` at frames of `frameSeconds`, to the nearest whole number. A long
// frame would give zero steps, and the strip would then not move while the center changes.
int StepsFor(float seconds, float frameSeconds) {
    if (!(frameSeconds > 0)) {
        frameSeconds = Time::FIXED_STEP;
    }
    double steps = std::round(static_cast<double>(seconds) / frameSeconds);
    if (!(steps >= 1)) {
        return 1;
    }
    return steps > 1e6 ? 1000000 : static_cast<int>(steps);
}

} // namespace

void SnapPagerController::Start() {
    frameCount = StepsFor(centerDuration, Time::deltaTime);
}

int SnapPagerController::GetStepCount() const {
    return frameCount >= 1 ? frameCount : StepsFor(centerDuration, Time::deltaTime);
}

int SnapPagerController::Wrap(int index) const {
    int n = static_cast<int>(pageItems.size());
    return ((index % n) + n) % n;
}

float SnapPagerController::GetContentX() const {
    return m_Content ? m_Content->localPosition().x : 0.0f;
}

void SnapPagerController::SetContentX(float x) {
    if (!m_Content) {
        return;
    }
    Vector3 position = m_Content->localPosition();
    position.x = x;
    m_Content->SetLocalPosition(position);
}

int SnapPagerController::LeftCardsFor(float width) const {
    const int n = static_cast<int>(pageItems.size());
    // Enough cards to cover the left half beside the centered card's own half.
    const float uncovered = width / 2 - CARD_WIDTH / 2;
    int wanted = uncovered > 0 ? static_cast<int>(std::ceil(uncovered / CARD_PITCH)) : 1;
    return std::clamp(wanted, 1, std::max(1, (n - 1) / 2));
}

void SnapPagerController::ArrangeRing() {
    const int n = static_cast<int>(pageItems.size());
    if (n < 2) {
        return;
    }
    // Card center+k stands k pitches from the center, k from -cardsOnLeft to n-1-cardsOnLeft.
    for (int k = -cardsOnLeft; k < n - cardsOnLeft; ++k) {
        if (auto* rect = GetRectTransform(pageItems[Wrap(centerIndex + k)]->gameObject())) {
            rect->SetLocalPosition({centerX + CARD_PITCH * static_cast<float>(k), CARD_Y, 0});
        }
    }
}

void SnapPagerController::FollowWidth() {
    if (!m_ViewRect) {
        m_ViewRect = GetRectTransform(gameObject());
    }
    if (!m_ViewRect || m_Dragging || m_CenterProgress) {
        return;
    }
    const float width = m_ViewRect->rect().width;
    if (width == seenWidth) {
        return;
    }
    seenWidth = width;
    const int left = LeftCardsFor(width);
    if (left != cardsOnLeft) {
        cardsOnLeft = left;
        ArrangeRing();
    }
}

void SnapPagerController::Update() {
    FollowWidth();
    if (suspendLayout || pageItems.empty()) {
        return;
    }
    if (m_Dragging || m_CenterProgress) {
        progressUpdate = 0;
        return;
    }
    // Wall time, and a wake-up at the advance: the frame loop sleeps while the pager rests.
    progressUpdate += Time::realDeltaTime;
    FrameRequest::WakeIn(timeDelayAfterCenter - progressUpdate);
    if (progressUpdate > timeDelayAfterCenter) {
        progressUpdate = 0;
        m_CenterProgress = true;
        StartMotion(AsyncCenterPage(-1));
    }
}

void SnapPagerController::PreparePages(const std::vector<std::shared_ptr<PageItem>>& listPageItem) {
    if (!pageItems.empty() || !pageIndicators.empty()) {
        // A second build over the first would stack two rings on one strip.
        Clean();
    }
    centerX = 0;
    centerIndex = 0;
    // The first card is centered only if the strip is at rest on it; after a reload the strip may
    // still stand where the old ring had advanced to.
    SetContentX(0);
    if (!m_Content || !pagerItem) {
        Log::Error("pager: no strip or card template");
        return;
    }
    for (size_t i = 0; i < listPageItem.size(); ++i) {
        const auto& page = listPageItem[i];
        if (!page) {
            continue;
        }
        UIPageItem* card = pagerItem(*m_Content->gameObject());
        if (!card) {
            continue;
        }
        card->pageItem = page;
        card->itemIndex = static_cast<int>(pageItems.size());
        // Numbered, so a script can tap one card: "PageItem1/btnOpen".
        card->gameObject()->name += std::to_string(card->itemIndex);
        if (card->btnOpen) {
            if (page->ItemKind == PageItem::PAGE_ITEM_KIND_OPEN_URL) {
                card->btnOpen->onClick.AddListener([this, card] { OnOpenUrlAtItemIndex(card); });
            } else if (page->ItemKind == PageItem::PAGE_ITEM_KIND_GAME_DATA) {
                card->btnOpen->onClick.AddListener([this, card] { OnPlayGameItemAtIndex(card); });
            }
        }
        card->UpdateCard();
        if (auto* rect = GetRectTransform(card->gameObject())) {
            rect->SetLocalPosition({CARD_PITCH * static_cast<float>(card->itemIndex), CARD_Y, 0});
        }
        pageItems.push_back(card);
        if (m_Indicator && pageIndicatorItem) {
            if (Image* dot = pageIndicatorItem(*m_Indicator->gameObject())) {
                pageIndicators.push_back(dot);
            }
        }
    }
    for (size_t i = 0; i < pageIndicators.size(); ++i) {
        pageIndicators[i]->color = i == 0 ? activeColor : inActiveColor;
    }
    if (m_Indicator) {
        // One dot says nothing: the row shows from two pages on.
        m_Indicator->gameObject()->SetActive(pageIndicators.size() >= 2);
    }
    if (!m_ViewRect) {
        m_ViewRect = GetRectTransform(gameObject());
    }
    if (m_ViewRect) {
        seenWidth = m_ViewRect->rect().width;
        cardsOnLeft = LeftCardsFor(seenWidth);
    }
    ArrangeRing();
    progressUpdate = 0;
}

void SnapPagerController::Clean() {
    SuspendLayout();
    // A motion still running would move cards that are about to go.
    if (motion) {
        StopRoutine(motion);
        motion = 0;
    }
    m_CenterProgress = false;
    m_Dragging = false;
    dragPointerId = -1;
    for (UIPageItem* card : pageItems) {
        if (card->btnOpen) {
            card->btnOpen->onClick.RemoveAllListeners();
        }
        card->ReleaseThumb();
        GameObject::Destroy(card->gameObject());
    }
    if (m_Indicator) {
        for (const auto& child : m_Indicator->gameObject()->children()) {
            GameObject::Destroy(child.get());
        }
    }
    pageItems.clear();
    pageIndicators.clear();
    ResumeLayout();
}

void SnapPagerController::SuspendLayout() {
    suspendLayout = true;
}

void SnapPagerController::ResumeLayout() {
    if (suspendLayout) {
        progressUpdate = 0;
        suspendLayout = false;
    }
}

void SnapPagerController::SearchUpdateUI(int itemID) {
    for (UIPageItem* card : pageItems) {
        if (!card->pageItem || card->pageItem->ItemID != itemID) {
            continue;
        }
        std::string path = card->GetThumbPath();
        if (File::Exists(path)) {
            card->ReloadFromCache(path);
        }
        return;
    }
}

bool SnapPagerController::ToLocal(const PointerEventData& eventData, Vector2& local) {
    if (!m_ViewRect) {
        m_ViewRect = GetRectTransform(gameObject());
    }
    return m_ViewRect && m_ViewRect->ScreenPointToLocal(eventData.position, local);
}

bool SnapPagerController::IsOurPointer(const PointerEventData& eventData) const {
    return eventData.button == PointerButton::Left && eventData.pointerId == dragPointerId;
}

void SnapPagerController::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    // One finger drags at a time, and never during a snap: two motions at once would both move
    // cards around the ring from the same center and leave it broken.
    if (m_Dragging || m_CenterProgress || pageItems.empty()) {
        return;
    }
    Vector2 local;
    if (!ToLocal(eventData, local)) {
        return;
    }
    m_PointerStartLocalCursor = local;
    m_Dragging = true;
    dragPointerId = eventData.pointerId;
}

void SnapPagerController::OnDrag(PointerEventData& eventData) {
    if (!m_Dragging || !IsOurPointer(eventData)) {
        return;
    }
    Vector2 local;
    if (!ToLocal(eventData, local)) {
        return;
    }
    float dx = local.x - m_PointerStartLocalCursor.x;
    float offset = centerX + GetContentX() + dx;
    if (std::fabs(offset) > MAX_DRAG_DISTANCE) {
        m_Dragging = false;
        dragPointerId = -1;
        eventData.pointerDrag = nullptr; // no more drag events for this gesture
        SnapFromOffset(offset, MAX_MOVE_DISTANCE);
        return;
    }
    SetContentX(GetContentX() + dx);
    m_PointerStartLocalCursor = local;
}

void SnapPagerController::OnEndDrag(PointerEventData& eventData) {
    if (!m_Dragging || !IsOurPointer(eventData)) {
        return;
    }
    m_Dragging = false;
    dragPointerId = -1;
    Vector2 local;
    if (!ToLocal(eventData, local)) {
        // Nowhere to measure from: back to the card, rather than leaving the strip where it stopped.
        m_CenterProgress = true;
        StartMotion(AsyncRecenterPage());
        return;
    }
    float dx = local.x - m_PointerStartLocalCursor.x;
    SnapFromOffset(centerX + GetContentX() + dx, MAX_MOVE_DISTANCE);
}

void SnapPagerController::OnScroll(PointerEventData& eventData) {
    Vector2 d = eventData.scrollDelta;
    if (std::fabs(d.y) >= std::fabs(d.x)) {
        // Not ours: the first scroll handler above the pager (the library's list) scrolls.
        for (GameObject* o = gameObject()->parent(); o; o = o->parent()) {
            for (const auto& component : o->components()) {
                if (auto* handler = dynamic_cast<IScrollHandler*>(component.get())) {
                    handler->OnScroll(eventData);
                    return;
                }
            }
        }
        return;
    }
    // A turn is the user's, like a drag: it works while the automatic advance is paused.
    if (m_Dragging || m_CenterProgress || pageItems.empty())
        return;
    progressUpdate = 0;
    m_CenterProgress = true;
    // To the right: the next card comes to the center, as when the strip is dragged to the left.
    StartMotion(AsyncCenterPage(d.x > 0 ? -1.0f : 1.0f));
}

void SnapPagerController::SnapFromOffset(float offset, float threshold) {
    m_CenterProgress = true;
    if (std::fabs(offset) > threshold) {
        StartMotion(AsyncCenterPage(offset));
    } else {
        StartMotion(AsyncRecenterPage());
    }
}

void SnapPagerController::StartMotion(Routine routine) {
    motion = StartRoutine(std::move(routine));
}

Routine SnapPagerController::AsyncCenterPage(float distance) {
    co_await WaitFrame();
    const int n = static_cast<int>(pageItems.size());
    if (n == 0) {
        m_CenterProgress = false;
        co_return;
    }
    float newCenterX;
    int newIndex;
    UIPageItem* moved;
    RectTransform* anchor;
    float movedX;
    const int left = cardsOnLeft;
    if (distance < 0) {
        // The next card comes to the center; the one that would stand one place too far left of
        // it goes to the far right.
        newCenterX = centerX + CARD_PITCH;
        newIndex = Wrap(centerIndex + 1);
        moved = pageItems[Wrap(centerIndex - left)];
        anchor = GetRectTransform(pageItems[Wrap(centerIndex - left - 1)]->gameObject());
        movedX = anchor->localPosition().x + CARD_PITCH;
    } else {
        // The previous card comes to the center, and a card goes to its left.
        newCenterX = centerX - CARD_PITCH;
        newIndex = Wrap(centerIndex - 1);
        if (n == 2) {
            // Of two cards, the one arriving is the one to place: the card on the left of the new
            // center would be the card still in view.
            moved = pageItems[newIndex];
            anchor = GetRectTransform(pageItems[centerIndex]->gameObject());
            movedX = centerX - CARD_PITCH;
        } else {
            moved = pageItems[Wrap(newIndex - left)];
            anchor = GetRectTransform(pageItems[Wrap(newIndex - left + 1)]->gameObject());
            movedX = anchor->localPosition().x - CARD_PITCH;
        }
    }
    Vector3 anchorPosition = anchor->localPosition();
    GetRectTransform(moved->gameObject())->SetLocalPosition({movedX, anchorPosition.y, anchorPosition.z});

    if (centerIndex < static_cast<int>(pageIndicators.size())) {
        pageIndicators[centerIndex]->color = inActiveColor;
    }
    if (newIndex < static_cast<int>(pageIndicators.size())) {
        pageIndicators[newIndex]->color = activeColor;
    }

    co_await AsyncMoveContent(-newCenterX);
    centerX = newCenterX;
    centerIndex = newIndex;
    m_CenterProgress = false;
}

Routine SnapPagerController::AsyncRecenterPage() {
    co_await WaitFrame();
    co_await AsyncMoveContent(-centerX);
    m_CenterProgress = false;
}

Routine SnapPagerController::AsyncMoveContent(float target) {
    const int steps = GetStepCount();
    float x = GetContentX();
    const float step = (target - x) / static_cast<float>(steps);
    for (int i = 1; i <= steps; ++i) {
        x += step;
        bool passed = (step > 0 && x > target) || (step < 0 && x < target);
        if (passed || i == steps) {
            // Sums of float steps land a hair beside the target; the motion ends on it exactly.
            SetContentX(target);
            co_return;
        }
        SetContentX(x);
        co_await WaitFrame();
    }
}

void SnapPagerController::OnOpenUrlAtItemIndex(UIPageItem* uiPageItem) {
    if (!uiPageItem || !uiPageItem->pageItem) {
        return;
    }
    const std::string& url = uiPageItem->pageItem->RequestUrl;
    // A link page names a web page of the deployment's kind; the catalog must not be able to hand
    // the system a local file or another app's scheme from a remote server.
    std::string refused = WebRequest::GetUrlPolicy().Check(url);
    if (!refused.empty()) {
        Log::Error("page " + std::to_string(uiPageItem->pageItem->ItemID) + ": link not opened: " + refused);
    } else if (!urlOpener) {
        Log::Error("pager: no URL opener for " + url);
    } else if (!urlOpener->OpenUrl(url)) {
        Log::Error("pager: nothing opened " + url);
        DialogManager::ShowToast(GlobalConstant::MESSAGE_LINK_NOT_OPENED, 2);
    }
    SoundManager::PlayButtonClicked();
}

void SnapPagerController::OnPlayGameItemAtIndex(UIPageItem* uiPageItem) {
    if (!uiPageItem || !uiPageItem->pageItem) {
        return;
    }
    std::shared_ptr<GameData> gameData = uiPageItem->pageItem->CreateGameData();
    GlobalGameState::selectedGameItemIndex = 0;
    GlobalGameState::selectedListOffsetY = -1; // not opened from the list
    GlobalGameState::pickedItem = gameData;
    std::string progress = File::Combine(Application::persistentDataPath, gameData->GetFinishedPieceUrl());
    if (File::Exists(progress) && PanelContinueController::instance) {
        PanelContinueController::instance->OnGameItemSelected(gameData, nullptr);
    } else if (playGame) {
        playGame(gameData);
    } else {
        Log::Error("pager: nothing starts the game");
    }
    SoundManager::PlayMusicOpenImage();
}
