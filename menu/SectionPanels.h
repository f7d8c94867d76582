// The panels of the main menu's five sections and the bottom bar's buttons: which groups one
// section shows, and how a group or a button is shown on or off.
#pragma once

class GameObject;
class RectTransform;

class SectionPanels {
public:
    static constexpr int SECTION_LIBRARY = 0;
    static constexpr int SECTION_DAILY = 1;
    static constexpr int SECTION_MY_ARTS = 2;
    static constexpr int SECTION_NEWS = 3;
    static constexpr int SECTION_SETTINGS = 4;

    RectTransform* list = nullptr;       // the picture list's panel
    RectTransform* myArtTitle = nullptr; // the My Arts header
    RectTransform* news = nullptr;
    RectTransform* settings = nullptr;
    RectTransform* bottomMenu = nullptr; // the five buttons, in section order

    // Shows the groups of one section (0..4) and hides the others'.
    void Show(int section) const;
    // The bottom-menu button of a section, or nullptr.
    GameObject* Button(int index) const;

    // Opacity 1 and taking input, or opacity 0 and letting input through.
    static void Display(RectTransform* panel);
    static void Hide(RectTransform* panel);
    // The button's "IsSelected" flag and its BottomMenuItem look.
    static void ShowButtonSelected(GameObject* button, bool selected);
};
