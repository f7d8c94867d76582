// The controls of the coloring itself, as they look: the undo button (available or not), the
// eyedropper (on or off), and the top bar with the palette, which all go when the finish begins. The
// controller keeps the state; this only shows it, on the scene objects the controller hands it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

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

    explicit PlayControls(Parts parts) : parts(std::move(parts)) {}

    void SetUndoAvailable(bool available) const;
    void ShowPickColor(bool on) const;
    // The finish shows the picture alone: the bar goes with its white band, and the palette.
    void HideForFinish() const;

private:
    Parts parts;
};
