// One palette color of a numbered-region picture as a color list shows it: the color, how many of
// its regions there are and are done, its region labels and the button made for it.
#pragma once

#include <vector>

#include "coloring/ColorData.h"

class Text;
class UINumberController;

class UIColor {
public:
    UIColor() = default;
    // totalItem is the color's number of regions; nothing is done yet.
    explicit UIColor(ColorData data);

    ColorData colorData;
    int totalItem = 0;
    int finishedItem = 0;
    std::vector<Text*> uiTextRegions;     // labels of this color's regions (owned by the scene)
    UINumberController* button = nullptr; // the button made for this color (owned by the scene)
};
