// The controls of the coloring itself, as they look: the undo button (available or not), the
// eyedropper (on or off), and the top bar with the palette, which all go when the finish begins. The
// controller keeps the state; this only shows it, on the scene objects the controller hands it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"

class Button;
class GameObject;
class RectTransform;
struct Sprite;

class PlayControls {
public:
    struct Parts {
        RectTransform* topBar = nullptr;         // topControlPanel, with the buttons below on it
        std::vector<GameObject*> barButtons;     // Back, Done, zoom reset, settings
        Button* undo = nullptr;                  // buttonUndo
        Button* pick = nullptr;                  // btnPickColor
        GameObject* palette = nullptr;           // the palette panel
        std::function<void(bool on)> pickLook;   // the eyedropper's look, when the scene has one
        std::shared_ptr<Sprite> pickOn, pickOff; // otherwise its icon swaps between these
        std::shared_ptr<Sprite> undoOn, undoOff;
    };

    // One row of palette buttons: where they go, the template that makes button i, and the click.
    template <typename Template> struct PaletteRow {
        GameObject* row = nullptr;
        Template make;
        std::function<void(GameObject* button)> onClick;
    };
    using BaseRow = PaletteRow<std::function<GameObject*(GameObject* row, int index, Color color)>>;
    using ShadeRow = PaletteRow<std::function<GameObject*(GameObject* row, int index)>>;
    // The base color buttons in palette order (BaseColor.Index = i) and the ten shade buttons, white
    // until the palette panel shows the selected base color's shades on them (ExtendColor.Index = i).
    static void BuildPalette(const BaseRow& base, const ShadeRow& shades);

    // The screen's safe-area insets in units of the 1080-wide layout.
    struct Insets {
        float top = 0;
        float bottom = 0;
    };
    static Insets SafeAreaInsets();

    explicit PlayControls(Parts parts) : parts(std::move(parts)) {}

    void SetUndoAvailable(bool available) const;
    void ShowPickColor(bool on) const;
    // The finish shows the picture alone: the bar goes with its white band, and the palette.
    void HideForFinish() const;

private:
    Parts parts;
};
