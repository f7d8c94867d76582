// Scene 0 for now: one line-art picture on a coloring canvas in a zoom view, and the palette panel;
// a tap on the picture fills the area under it with the selected color, or takes its color with the
// eyedropper; one or two fingers and the wheel move and zoom it.
#pragma once

#include <string>

class Engine;

// Object names the automation scripts use: "Picture" (in "Canvas/pnlTouchZone/uiZoomImage"),
// "BaseColor0".."BaseColor9" and "ExtendColor0".."ExtendColor9" under "Canvas/panelColorController",
// "btnPickColor", "Canvas/Title", "Canvas/NextPicture". With a deployment config the pictures come from its catalog.
void BuildDemoScene(Engine& engine, const std::string& configPath = "");
