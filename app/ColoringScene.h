// Scene 1: the coloring screen. The picture in its zoom view between the top bar (Back, undo,
// settings, Done) and the palette, the finish panel with its sliding buttons, the curtain of scene
// changes and the dialog layer; GameController runs it all.
#pragma once

class Engine;
struct PlatformServices;

// Object names the automation scripts use: "buttonBack", "buttonUndo", "btnSetting", "buttonDone",
// "btnZoomIn", "btnPickColor", "panelColorController", "pnlTouchZone", "buttonInstagram",
// "buttonShare", "buttonNext", "buttonSave", "buttonRestart", "btnHashtag".
void BuildColoringScene(Engine& engine, const PlatformServices* platform);
