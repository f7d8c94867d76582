#include "coloring/Point.h"

#include <cstdio>

std::string Point::ToString() const {
    char text[32];
    int n = std::snprintf(text, sizeof text, "(%d, %d)", x, y);
    return std::string(text, static_cast<size_t>(n));
}
