#include "coloring/Point.h"

std::string Point::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}
