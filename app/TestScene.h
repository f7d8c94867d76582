// The developer scene of TestController: the sample numbered picture in a zoom view with the number
// of every region over it. Object names: "pnlTouchZone", "uiZoomImage", "Picture" (active once decoded),
// "textLayer" and its labels, each "Number".
#pragma once

class Engine;

void BuildTestScene(Engine& engine);
