// A developer scene for checking the zoom view by hand and by script: a 2048 x 2048 picture in a
// UIZoomImage over a touch zone, a bottom panel that stands in for the palette (fingers that go
// down there are not the picture's), and a counting controller whose Texts name each count.
#pragma once

#include <memory>

class Engine;
class Texture2D;

// Object names for scripts: "pnlTouchZone", "uiZoomImage", "Picture", "TapMark", "Panel",
// "btnRecenter", and the counts "Clicks", "ZoomStarts", "ZoomChanges", "DragEnds", "Recentered",
// "Scale", "Position".
void BuildGestureTestScene(Engine& engine);

// The scene's picture: pastel tiles with rings, so that zoom and pan are easy to follow by eye.
std::shared_ptr<Texture2D> MakeGestureTestPicture(int side = 2048);
