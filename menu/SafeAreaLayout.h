// The main menu's panels grown by the screen's unsafe bands (a notch at the top, a gesture bar at
// the bottom), in layout units: each band scaled by the width of the panel it grows (the canvas's
// width), or by the layout's reference width where there is no panel.
#pragma once

class RectTransform;

class SafeAreaLayout {
public:
    RectTransform* topPanel = nullptr;
    RectTransform* bottomPanel = nullptr;
    RectTransform* myArtTitle = nullptr;
    RectTransform* achievementTitle = nullptr;
    RectTransform* achievementList = nullptr; // its VerticalLayoutGroup's top inset grows
    float layoutWidth = 1080;

    struct Insets {
        float top = 0;    // layout units
        float bottom = 0; // layout units
    };
    // Reads Screen's safe area and size, grows the panels and returns the insets.
    Insets Apply() const;
};
