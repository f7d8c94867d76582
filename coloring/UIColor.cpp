#include "coloring/UIColor.h"

UIColor::UIColor(ColorData data)
    : colorData(std::move(data)), totalItem(static_cast<int>(colorData.regions.size())) {}
