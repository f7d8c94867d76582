#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "catalog/GlobalGameState.h"
#include "engine/storage/File.h"
#include "services/OverlayBuilder.h"
#include "services/PanelContinueController.h"
#include "tests/menu/pager/PagerTestSupport.h"

namespace {

constexpr float PITCH = SnapPagerController::CARD_PITCH;

int Wrap(int index, int n) {
    return ((index % n) + n) % n;
}

using SnapPager = PagerTest;

// Every move of a script, in either direction and around the ring more than once, must end at rest on
// the expected card with its dot lit, its neighbors on both sides, and the card that was in view left
// where it was while the strip moved.
TEST_F(SnapPager, RingStaysWholeThroughEveryMoveBothWays) {
    const std::string script = "NNNNNNPPPPPPPPPPPNPNPPNN"; // N: drag left (next), P: drag right (previous)
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("pages " + std::to_string(n));
        pager->PreparePages(Pages(n));
        pager->SuspendLayout(); // only the drags move it
        int expected = 0;
        for (size_t step = 0; step < script.size(); ++step) {
            SCOPED_TRACE("move " + std::to_string(step) + " " + script[step]);
            bool next = script[step] == 'N';
            int before = pager->centerIndex;
            float beforeX = CardX(before);
            Drag(next ? -450 : 450);
            ASSERT_TRUE(Settle());
            expected = Wrap(expected + (next ? 1 : -1), n);

            ASSERT_EQ(pager->centerIndex, expected);
            EXPECT_EQ(CardInView(), expected);
            EXPECT_EQ(pager->GetContentX(), -pager->centerX) << "at rest exactly";
            EXPECT_EQ(ActiveDot(), expected);
            if (n >= 2) {
                EXPECT_EQ(CardX(before), beforeX) << "the card in view did not jump";
            }
            std::set<float> positions;
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(std::fmod(CardX(i), PITCH), 0.0f) << "card " << i << " off the pitch";
                positions.insert(CardX(i));
            }
            EXPECT_EQ(positions.size(), static_cast<size_t>(n)) << "two cards on one place";
            if (n >= 3) {
                EXPECT_EQ(CardX(Wrap(expected + 1, n)), pager->centerX + PITCH);
                EXPECT_EQ(CardX(Wrap(expected - 1, n)), pager->centerX - PITCH);
            } else if (n == 2) {
                EXPECT_EQ(std::fabs(CardX(1 - expected) - pager->centerX), PITCH);
            }
        }
        pager->Clean();
        engine.RunFrame();
    }
}

// A pager as wide as a landscape window shows cards on both sides of the centered one: the ring
// keeps as many on the left as the width needs (at most half of it) through moves both ways, and
// goes back to one on the left when the pager narrows again.
TEST_F(SnapPager, AWidePagerKeepsCardsOnBothSidesOfTheCenter) {
    RectTransform* rect = GetRectTransform(pager->gameObject());
    struct Case {
        int pages;
        float width;
        int left; // cards left of the centered one
    };
    const std::vector<Case> cases = {
        {6, 3800, 2}, // 16:9 landscape: two cards' room each side
        {6, 1080, 1}, // upright
        {3, 3800, 1}, // too few cards: one each side
        {9, 5000, 3}, // a very wide window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages at " + std::to_string(c.width));
        rect->sizeDelta.x = c.width;
        pager->PreparePages(Pages(c.pages));
        pager->SuspendLayout();
        engine.RunFrame();
        for (const char move : std::string("NNNPPPPPNN")) {
            Drag(move == 'N' ? -450 : 450);
            ASSERT_TRUE(Settle());
            ASSERT_EQ(pager->cardsOnLeft, c.left);
            for (int k = -c.left; k < c.pages - c.left; ++k) {
                EXPECT_EQ(CardX(Wrap(pager->centerIndex + k, c.pages)), pager->centerX + PITCH * k)
                    << "card " << k << " from the center";
            }
        }
        pager->Clean();
        engine.RunFrame();
    }
    // Narrowed with the cards in place: the far left ones go round to the right.
    rect->sizeDelta.x = 3800;
    pager->PreparePages(Pages(6));
    engine.RunFrame();
    ASSERT_EQ(pager->cardsOnLeft, 2);
    rect->sizeDelta.x = 1080;
    engine.RunFrame();
    EXPECT_EQ(pager->cardsOnLeft, 1);
    EXPECT_EQ(CardX(Wrap(pager->centerIndex - 2, 6)), pager->centerX + 4 * PITCH);
}

TEST_F(SnapPager, ReleaseSnapsByHowFarTheStripWasPulled) {
    struct Case {
        float dx;
        bool lift;
        int expected;
    };
    // Three pages: card 1 on the right of card 0, card 2 on its left.
    const Case cases[] = {
        {-300, true, 0},  {300, true, 0},  // under half a card: back to the same card
        {-450, true, 1},  {450, true, 2},  // past half a card: the neighbor that came into view
        {-800, false, 1}, {800, false, 2}, // past 705 the snap starts with the finger still down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx));
        pager->PreparePages(Pages(3));
        pager->SuspendLayout();
        Drag(c.dx, c.lift);
        if (!c.lift) {
            EXPECT_TRUE(pager->m_CenterProgress);
            EXPECT_FALSE(pager->m_Dragging);
            Vector2 at = PagerMiddle();
            events.InjectPointerMove(0, {at.x, at.y});
            events.InjectPointerUp(0, {at.x, at.y});
        }
        ASSERT_TRUE(Settle());
        EXPECT_EQ(pager->centerIndex, c.expected);
        EXPECT_EQ(CardInView(), c.expected);
        EXPECT_TRUE(played.empty()) << "a drag over a card does not open it";
        pager->Clean();
        engine.RunFrame();
    }
}

// The strip moves on exactly frameCount frames and stops exactly on the card, also when the steps do
// not add up in floats and when the frame count would round to zero.
TEST_F(SnapPager, SnapMovesInWholeFramesAndEndsExactlyOnTheCard) {
    struct Case {
        float centerDuration;
        int steps;
        float dx; // a pull whose float steps fall short of the card
    };
    const Case cases[] = {{0.1f, 6, -434.7f}, {0.5f, 30, -434.7f}, {0.04f, 2, -437.3f}, {0.001f, 1, -437.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.centerDuration));
        SnapPagerValues custom = values;
        custom.centerDuration = c.centerDuration;
        SnapPagerController* other = BuildSnapPager(*canvasObject, custom, &opener);
        engine.RunFrame();
        ASSERT_EQ(other->frameCount, c.steps);
        other->PreparePages(Pages(3));
        other->SuspendLayout();
        Drag(c.dx);
        float last = other->GetContentX();
        int moved = 0;
        for (int frame = 0; frame < 100 && other->m_CenterProgress; ++frame) {
            engine.RunFrame();
            if (other->GetContentX() != last)
                ++moved;
            last = other->GetContentX();
        }
        EXPECT_FALSE(other->m_CenterProgress);
        // The release frame already took the first step.
        EXPECT_EQ(moved + 1, c.steps);
        EXPECT_EQ(other->GetContentX(), -PITCH);
        EXPECT_EQ(other->centerIndex, 1);
        GameObject::Destroy(other->gameObject());
        engine.RunFrame();
    }
}

TEST_F(SnapPager, AdvancesAfterOneIdleSecondAndWrapsToTheFirstCard) {
    pager->PreparePages(Pages(3));
    for (int advance = 1; advance <= 4; ++advance) {
        SCOPED_TRACE("advance " + std::to_string(advance));
        // 60 frames are exactly one second: the advance comes when the idle time exceeds it.
        engine.RunFrames(60);
        EXPECT_FALSE(pager->m_CenterProgress);
        engine.RunFrame();
        EXPECT_TRUE(pager->m_CenterProgress);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(pager->centerIndex, advance % 3);
        EXPECT_EQ(CardInView(), advance % 3);
        EXPECT_EQ(ActiveDot(), advance % 3);
    }
}

TEST_F(SnapPager, SuspendStopsTheIdleCountAndResumeStartsItFromZero) {
    pager->PreparePages(Pages(3));
    engine.RunFrames(45);
    pager->SuspendLayout();
    float idle = pager->progressUpdate;
    engine.RunFrames(300);
    EXPECT_EQ(pager->progressUpdate, idle);
    EXPECT_EQ(pager->centerIndex, 0);
    EXPECT_FALSE(pager->m_CenterProgress);

    pager->ResumeLayout();
    EXPECT_EQ(pager->progressUpdate, 0.0f);
    engine.RunFrames(60);
    EXPECT_FALSE(pager->m_CenterProgress) << "a full idle second after the resume";
    engine.RunFrame();
    EXPECT_TRUE(pager->m_CenterProgress);

    // Pausing does not stop a motion under way.
    pager->SuspendLayout();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pager->centerIndex, 1);
    EXPECT_EQ(CardInView(), 1);
    engine.RunFrames(200);
    EXPECT_EQ(pager->centerIndex, 1);
}

TEST_F(SnapPager, CleanRemovesCardsAndDotsAndTheNextBuildStartsCentered) {
    pager->PreparePages(Pages(4));
    engine.RunFrames(61); // an advance is under way
    ASSERT_TRUE(pager->m_CenterProgress);
    pager->Clean();
    EXPECT_FALSE(pager->m_CenterProgress) << "the motion stopped with its cards";
    EXPECT_TRUE(pager->pageItems.empty());
    EXPECT_TRUE(pager->pageIndicators.empty());
    EXPECT_FALSE(pager->suspendLayout);
    engine.RunFrame();
    EXPECT_TRUE(pager->m_Content->gameObject()->children().empty());
    EXPECT_TRUE(pager->m_Indicator->gameObject()->children().empty());
    engine.RunFrames(200); // nothing to advance

    pager->PreparePages(Pages(2));
    EXPECT_EQ(pager->GetContentX(), 0.0f);
    EXPECT_EQ(CardInView(), 0);
    EXPECT_EQ(ActiveDot(), 0);
    EXPECT_EQ(CardX(1), -PITCH);
    // A second build without a Clean replaces the cards rather than stacking a second ring.
    pager->PreparePages(Pages(3));
    engine.RunFrame();
    EXPECT_EQ(pager->m_Content->gameObject()->children().size(), 3u);
    EXPECT_EQ(pager->m_Indicator->gameObject()->children().size(), 3u);
}

TEST_F(SnapPager, PictureCardPlaysItsPictureAndLinkCardOpensItsPage) {
    auto pages = Pages(3);
    pages[1]->ItemKind = PageItem::PAGE_ITEM_KIND_OPEN_URL;
    pages[1]->RequestUrl = "https://example.org/about.html";
    pages[2]->ItemKind = 1005; // no action
    pages[0]->ImageUrl = "https://example.org/100.png";
    pages[0]->HintFree = 3;
    pager->PreparePages(pages);
    pager->SuspendLayout();

    Tap("PageItem0/btnOpen");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->itemID, 100);
    EXPECT_EQ(played[0]->imageUrl, "https://example.org/100.png");
    EXPECT_EQ(played[0]->hintFree, 3);
    EXPECT_EQ(played[0]->itemKind, GameData::ITEM_KIND_FREE_MEDIUM);
    EXPECT_EQ(GlobalGameState::pickedItem, played[0]);
    EXPECT_EQ(GlobalGameState::selectedGameItemIndex, 0);
    EXPECT_TRUE(opener.opened.empty());

    Drag(-450);
    ASSERT_TRUE(Settle());
    Tap("PageItem1/btnOpen");
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "https://example.org/about.html");
    EXPECT_EQ(played.size(), 1u);

    Drag(-450);
    ASSERT_TRUE(Settle());
    Tap("PageItem2/btnOpen");
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(SnapPager, PictureWithSavedProgressGoesToTheContinuePanel) {
    auto* panel = BuildPanelContinue(*canvasObject, [] {});
    engine.RunFrame();
    File::WriteAllText(data.Path(GameData::GetFinishedPieceUrl(100)), "{}");
    pager->PreparePages(Pages(2));
    pager->SuspendLayout();
    Tap("PageItem0/btnOpen");
    EXPECT_TRUE(played.empty());
    ASSERT_NE(panel->selectedItem, nullptr);
    EXPECT_EQ(panel->selectedItem->itemID, 100);
    EXPECT_EQ(GlobalGameState::pickedItem, panel->selectedItem);
}

TEST_F(SnapPager, LinkPagesOpenOnlyWhatTheDeploymentMayRequest) {
    struct Case {
        const char* url;
        bool remote;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/a.html", true, true},
        {"http://example.org/a.html", true, true},
        {"file:///etc/passwd", true, false},
        {"intent://scan#Intent;scheme=x;end", true, false},
        {"", true, false},
        {"file:///tmp/about.html", false, true}, // the bundled catalog's own pages
    };
    auto pages = Pages(1, PageItem::PAGE_ITEM_KIND_OPEN_URL);
    pager->PreparePages(pages);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebRequest::SetUrlPolicy(c.remote ? UrlPolicy::Remote() : UrlPolicy::Local());
        pages[0]->RequestUrl = c.url;
        opener.opened.clear();
        pager->OnOpenUrlAtItemIndex(pager->pageItems[0]);
        EXPECT_EQ(opener.opened.size(), c.opens ? 1u : 0u);
    }
}

TEST_F(SnapPager, EmptyListLeavesAQuietEmptyPager) {
    pager->PreparePages({});
    EXPECT_TRUE(pager->pageItems.empty());
    EXPECT_TRUE(pager->pageIndicators.empty());
    EXPECT_FALSE(pager->m_Indicator->gameObject()->activeSelf());
    engine.RunFrames(200);
    EXPECT_FALSE(pager->m_CenterProgress);
    Drag(-800);
    Drag(450);
    EXPECT_FALSE(pager->m_CenterProgress);
    EXPECT_FALSE(pager->m_Dragging);
    EXPECT_EQ(pager->GetContentX(), 0.0f);
    Tap("snapPagerController");
    EXPECT_TRUE(played.empty());
    pager->SearchUpdateUI(100);
    pager->Clean();
    engine.RunFrames(5);
    EXPECT_TRUE(pager->m_Content->gameObject()->children().empty());
}

// One page is a ring of one: every advance brings the same card in again from the right.
TEST_F(SnapPager, SinglePageAdvancesOntoItselfWithItsDotHidden) {
    pager->PreparePages(Pages(1));
    ASSERT_EQ(pager->pageIndicators.size(), 1u);
    EXPECT_FALSE(pager->m_Indicator->gameObject()->activeSelf());
    EXPECT_EQ(ActiveDot(), 0);
    engine.RunFrames(61);
    ASSERT_TRUE(pager->m_CenterProgress);
    EXPECT_EQ(CardX(0), PITCH) << "moved to the right before the strip slides";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pager->centerIndex, 0);
    EXPECT_EQ(pager->GetContentX(), -PITCH);
    EXPECT_EQ(CardInView(), 0);
}

TEST_F(SnapPager, OnlyTheFirstFingerDragsAndOtherButtonsAreIgnored) {
    pager->PreparePages(Pages(3));
    pager->SuspendLayout();
    Vector2 at = PagerMiddle();
    events.InjectPointerDown(0, at, PointerButton::Right);
    events.InjectPointerMove(0, {at.x - 500, at.y});
    events.InjectPointerUp(0, {at.x - 500, at.y}, PointerButton::Right);
    engine.RunFrames(3);
    EXPECT_EQ(pager->GetContentX(), 0.0f);
    EXPECT_FALSE(pager->m_CenterProgress);

    events.InjectPointerDown(0, at);
    events.InjectPointerMove(0, {at.x - 20, at.y});
    events.InjectPointerMove(0, {at.x - 100, at.y});
    engine.RunFrame();
    ASSERT_TRUE(pager->m_Dragging);
    EXPECT_EQ(pager->GetContentX(), -80.0f);
    events.InjectPointerDown(1, {at.x + 200, at.y});
    events.InjectPointerMove(1, {at.x + 600, at.y});
    engine.RunFrame();
    EXPECT_EQ(pager->GetContentX(), -80.0f) << "the second finger moves nothing";
    events.InjectPointerUp(1, {at.x + 600, at.y});
    events.InjectPointerUp(0, {at.x - 100, at.y});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pager->centerIndex, 0);
}

} // namespace
