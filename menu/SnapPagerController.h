// The top pager of the library: an endless ring of page cards that the user drags sideways, that
// snaps to a card on release and advances by itself after an idle time, with a row of dots under it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "catalog/GameData.h"
#include "catalog/PageItem.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

class GameObject;
class Image;
class UIPageItem;
class UrlOpener;

class SnapPagerController : public Component,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler,
                            public IScrollHandler {
public:
    // Pager units.
    static constexpr float CARD_WIDTH = 780;
    static constexpr float CARD_SPACING = 75;
    static constexpr float MAX_MOVE_DISTANCE = 390; // a release beyond this (half a card) snaps to a neighbor
    static constexpr float MAX_DRAG_DISTANCE = 705; // a drag beyond this snaps at once
    static constexpr float CARD_PITCH = CARD_WIDTH + CARD_SPACING; // left edge to left edge
    static constexpr float CARD_Y = 10;                            // cards' local y in the strip

    // Scene values, set by the builder.
    ComponentHandle<RectTransform> m_Content;   // the moving strip; its local x scrolls the pager
    ComponentHandle<RectTransform> m_Indicator; // the row of dots
    // Templates: a new card (with its UIPageItem) or dot as the last child of parent.
    std::function<UIPageItem*(GameObject& parent)> pagerItem;
    std::function<Image*(GameObject& parent)> pageIndicatorItem;
    Color activeColor = Color::white();   // the dot of the centered card
    Color inActiveColor = Color::white(); // the other dots
    float centerDuration = 0.1f;          // s, one snap motion
    float timeDelayAfterCenter = 1;       // s idle before the pager advances by itself

    // Link pages open here (the platform's opener); none: a link card only logs.
    UrlOpener* urlOpener = nullptr;
    // Starts the coloring scene with the picked record (already in GlobalGameState::pickedItem); the
    // main menu supplies its AsyncPlayGame here.
    std::function<void(const std::shared_ptr<GameData>&)> playGame;

    // State.
    std::vector<UIPageItem*> pageItems; // in page-list order
    std::vector<Image*> pageIndicators; // one per card, same order
    int centerIndex = 0;
    float centerX = 0; // x of the centered card in the strip; at rest the strip's x is -centerX
    Vector2 m_PointerStartLocalCursor;
    bool m_Dragging = false;
    bool m_CenterProgress = false; // a snap motion runs
    int frameCount = 0;            // steps of one snap motion, from the frame time at start; at least 1
    float progressUpdate = 0;      // s idle since the pager last came to rest
    bool suspendLayout = false;    // automatic advance paused
    // Cards kept left of the centered one: one in an upright window; a wide pager (landscape)
    // shows more beside the center, so the ring keeps as many on the left as the width shows.
    int cardsOnLeft = 1;

    void Start() override;
    void Update() override;

    // One card and one dot per page, in list order, with the first card centered. An empty list leaves
    // an empty pager: no cards, no dots, nothing to drag, no automatic advance. Cards of an earlier
    // call are removed first.
    void PreparePages(const std::vector<std::shared_ptr<PageItem>>& listPageItem);
    // Removes the cards and dots and frees their pictures.
    void Clean();
    void SuspendLayout();
    void ResumeLayout();
    // Shows the card of that page again from the thumbnail cache (after a new thumbnail was stored).
    void SearchUpdateUI(int itemID);
    bool IsActive() const { return static_cast<bool>(m_Content); }

    void OnBeginDrag(PointerEventData& eventData) override;
    // A sideways wheel turn moves one card; an up-and-down one goes on to the scroll list around.
    void OnScroll(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnOpenUrlAtItemIndex(UIPageItem* uiPageItem);
    void OnPlayGameItemAtIndex(UIPageItem* uiPageItem);

    // The strip's local x.
    float GetContentX() const;
    // Steps of a snap motion as it would run now.
    int GetStepCount() const;

private:
    Routine AsyncCenterPage(float distance);
    Routine AsyncRecenterPage();
    // Moves the strip linearly to x = target in GetStepCount() frames, ending exactly on target.
    Routine AsyncMoveContent(float target);
    void StartMotion(Routine routine);
    void SnapFromOffset(float offset, float threshold);
    void SetContentX(float x);
    // The event's position in the pager's own rectangle; false when it cannot be converted.
    bool ToLocal(const PointerEventData& eventData, Vector2& local);
    bool IsOurPointer(const PointerEventData& eventData) const;
    int Wrap(int index) const;
    // The cards left of the center that the pager's width needs, at most half the ring.
    int LeftCardsFor(float width) const;
    // Puts every card at its place around the centered one (after the width changed).
    void ArrangeRing();
    // Re-arranges when the width asks for another count; not while a card moves.
    void FollowWidth();

    RectTransform* m_ViewRect = nullptr; // the pager's own rectangle, taken on first use
    RoutineRunner::Id motion = 0;
    int dragPointerId = -1; // the finger of the drag in progress
    float seenWidth = -1;   // the pager's width when the ring was last arranged
};
