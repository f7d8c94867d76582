// The palette panel: shows the shade row of the selected base color, moves the marker under the
// selected base color, and answers color requests, including the eyedropper's exact lookup.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "view/GlobalConstant.h"

class GameObject;
class RectTransform;

class PanelColorController : public Component {
public:
    // Scene references, set by the builder.
    GameObject* baseColorList = nullptr;   // children: the base-color buttons, in index order
    GameObject* extendColorList = nullptr; // children: the ten shade buttons, in index order
    GameObject* baseColorPanel = nullptr;  // frames; each holds the "Sparkle1" and "Sparkle2" decorations
    GameObject* extendColorPanel = nullptr;
    RectTransform* baseColorIndicator = nullptr; // sits under the selected base color

    // How much taller the selected shade stands than the others.
    static constexpr float SELECTED_SHADE_HEIGHT_SCALE = 1.2f;

    // One-time layout from the shade buttons as built; later calls return at once.
    void Init();
    // The shade list and its frame one shade tall again, as Init left them: a new dock placed
    // them afresh (the window turned between portrait and landscape). Nothing before Init.
    void FitShadeList();
    // Selects the pair and returns its shade, or transparent when the shade index is outside the
    // table. Selecting the pair already selected changes nothing on screen.
    Color SelectColor(int baseColorIndex, int extendColorIndex);
    // The palette entry equal to pickedColor in all four channels (first in base, then shade
    // order), or transparent when there is none; a miss keeps the picked indexes.
    Color pickColor(Color pickedColor);
    int GetPickedBaseColorIndex() const { return _mPickedBaseColorIndex; }
    int GetPickedExtendColorIndex() const { return _mPickedExtendColorIndex; }
    // Hides the panel and destroys its buttons and decorations (the coloring scene is finishing).
    void Clean();

    int GetBaseColorSelectedIndex() const { return _mBaseColorSelectedIndex; }
    int GetExtendColorSelectedIndex() const { return _mExtendColorSelectedIndex; }
    // The shade of the selected pair, or transparent when nothing valid is selected.
    Color GetSelectedColor() const;

private:
    Routine MoveIndicatorAfterStep();

    int _mBaseColorSelectedIndex = -1;
    int _mExtendColorSelectedIndex = -1;
    bool _inited = false;
    Vector2 _mExtendButtonColorSize; // layout units, the shade button as built
    const GlobalConstant::ShadeTable* _mCurrentExtendColors = nullptr;
    int _mPickedBaseColorIndex = -1;
    int _mPickedExtendColorIndex = -1;
};
