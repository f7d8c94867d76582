// A texture pixel (x from the left, y from the bottom row), the seed of a region fill.
#pragma once

#include <string>

struct Point {
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Point&) const = default;

    // "(x, y)"
    std::string ToString() const;
};
