// The template of the library's top pager: white rounded cards with the page's picture on the left,
// its title, subtitle and action on the right, over a row of dots, with their controller.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiBuild.h"
#include "view/Theme.h"

class GameObject;
class SnapPagerController;
class UrlOpener;

struct SnapPagerValues {
    // Where the pager sits in its parent, in the parent's units (the cards keep their fixed size).
    UiBuild::Placement placement{{0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 540}};
    Color accent = Theme::ACCENT; // the action pill and the dot of the centered card
    Color dot{Theme::INK.r, Theme::INK.g, Theme::INK.b, 0.18f}; // the other dots
    Color card = Color::white();
    Color ink = Theme::INK;                     // titles
    Color subInk = Theme::INK_SOFT;             // subtitles
    Color pictureFrame{0.93f, 0.94f, 0.97f, 1}; // behind a picture that is not there yet
    float centerDuration = 0.3f;                // s of one snap
    float timeDelayAfterCenter = 4;             // s a card stays before the next comes
};

// Builds "snapPagerController" as the last child of parent and returns its controller, with its card
// and dot templates set. Link cards open through urlOpener (may be null: they only log); the caller
// sets playGame before the first picture card is tapped.
SnapPagerController* BuildSnapPager(GameObject& parent, const SnapPagerValues& values, UrlOpener* urlOpener);
