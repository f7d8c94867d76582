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
    // Bottom: a band along the bottom edge, base colors and shades in two rows (upright windows).
    // Side: a column along the right edge under the top bar, base colors and shades in two
    // columns (landscape windows, where the picture takes the height).
    enum class Dock { Bottom, Side };
    Dock dock = Dock::Bottom;
    float width = 1080; // canvas units across (Side: the column's width)
    float height = 300; // canvas units from the bottom edge up, above any safe-area inset
    float bottomInset = 0;
    float top = 0; // Side: canvas units left free above the column (the top bar)
};

struct PalettePanel {
    GameObject* root = nullptr; // "panelColorController"
    PanelColorController* controller = nullptr;
    Button* btnPickColor = nullptr;
    Image* pickColorBackground = nullptr; // the eyedropper's disc, lit while the eyedropper is on
    Image* pickColorIcon = nullptr;
    // The parts LayoutPalettePanel moves.
    GameObject* shadow = nullptr;
    GameObject* card = nullptr;
    GameObject* basePanel = nullptr;
    GameObject* baseRow = nullptr;
    GameObject* extendPanel = nullptr;
};

// The panel at the bottom of parent, without color buttons. Object names: "panelColorController",
// ".../baseColorPanel/BaseRow/baseColorList", ".../BaseRow/baseColorIndicator",
// ".../extendColorPanel/extendColorList", ".../btnPickColor"; "Sparkle1"/"Sparkle2" in both panels.
PalettePanel BuildPalettePanel(GameObject* parent, const PalettePanelLayout& layout = {});
// Places the panel, its rows and the color buttons already in them for the layout; the scene
// calls it again when the window changes, and the selection, marker and eyedropper keep working.
void LayoutPalettePanel(PalettePanel& panel, const PalettePanelLayout& layout);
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
