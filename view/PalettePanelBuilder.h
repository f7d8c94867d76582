// Templates of the palette panel: the panel with its two rows, marker, decorations and eyedropper
// button, the base-color and shade button templates, and the usual wiring of their taps.
#pragma once

#include <functional>

#include "engine/core/Color.h"

class Button;
class GameObject;
class Image;
class PanelColorController;

struct PalettePanelLayout {
    float width = 1080; // canvas units across
    float height = 300; // canvas units from the bottom edge up, above any safe-area inset
    float bottomInset = 0;
};

struct PalettePanel {
    GameObject* root = nullptr; // "panelColorController"
    PanelColorController* controller = nullptr;
    Button* btnPickColor = nullptr;
    Image* pickColorBackground = nullptr; // the eyedropper's disc, lit while the eyedropper is on
    Image* pickColorIcon = nullptr;
};

// The panel at the bottom of parent, without color buttons. Object names: "panelColorController",
// ".../baseColorPanel/BaseRow/baseColorList", ".../BaseRow/baseColorIndicator",
// ".../extendColorPanel/extendColorList", ".../btnPickColor"; "Sparkle1"/"Sparkle2" in both panels.
PalettePanel BuildPalettePanel(GameObject* parent, const PalettePanelLayout& layout = {});
// A round base-color button ("BaseColor<i>") at slot index of the list, tinted color.
GameObject* BuildBaseColorButton(GameObject* baseColorList, int index, Color color);
// A shade button ("ExtendColor<i>") at slot index of the row, white until the panel tints it.
GameObject* BuildExtendColorButton(GameObject* extendColorList, int index);
// Fills both rows with the fixed palette and routes taps: a base color selects its shade 4, a
// shade selects itself; each selection reports the color. Selects shade 4 of firstBaseColor to begin.
void AddPaletteButtons(PalettePanel& panel, std::function<void(Color)> onColorSelected,
                       int firstBaseColor = 4);
// Shows the eyedropper's on or off state.
void SetPickColorLook(PalettePanel& panel, bool on);
