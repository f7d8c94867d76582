// The color number button: a disc in the color with its number on top, black on light colors and
// white on dark ones, and behind it a ring, shown while selected, that fills with the regions done.
#pragma once

#include <memory>

#include "coloring/Brightness.h"
#include "coloring/UIColor.h"
#include "engine/scene/Component.h"

class Image;
class Text;

class UINumberController : public Component {
public:
    // Template references.
    Image* backgruond = nullptr;  // the ring: a radially filled circle, hidden unless selected
    Image* foreground = nullptr;  // the disc
    Text* text = nullptr;         // the number
    Text* progressText = nullptr; // "{0} / {1}", filled by the scene

    std::shared_ptr<UIColor> uiColor;
    bool isSelected = false;

    // Ring colors: translucent black on a light color, the color itself (220 of 255) on a dark one.
    static constexpr float LIGHT_RING_ALPHA = 0.5f;
    static constexpr float DARK_RING_ALPHA = 220.0f / 255.0f;

    void SetColorNumber(std::shared_ptr<UIColor> color);
    // The ring's fraction progress / totalItem; a color without regions shows an empty ring.
    void SetProgress(int progress);
    void SetSelected(bool selected);
    bool IsSelected() const { return isSelected; }

    static int Brightness(Color32 color) { return ::Brightness::Of(color); }
};
