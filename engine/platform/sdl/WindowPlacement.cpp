#include "engine/platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
bool ReadInt(const char*& p, const char* end, int& out) {
    auto [next, ec] = std::from_chars(p, end, out);
    if (ec != std::errc())
        return false;
    p = next;
    return true;
}

DisplayArea Fallback() {
    // No display reported (a driver without the query): a phone-shaped window anyway.
    return {0, 0, 600, 1066};
}

WindowGeometry Centered(int width, int height, const DisplayArea& area) {
    WindowGeometry g;
    g.width = width;
    g.height = height;
    g.x = area.x + (area.width - width) / 2;
    g.y = area.y + (area.height - height) / 2;
    return g;
}
} // namespace

std::optional<WindowGeometry> WindowPlacement::Parse(const std::string& text) {
    WindowGeometry g;
    const char* p = text.data();
    const char* end = p + text.size();
    int* fields[] = {&g.x, &g.y, &g.width, &g.height};
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0 && (p == end || *p++ != ','))
            return std::nullopt;
        if (!ReadInt(p, end, *fields[i]))
            return std::nullopt;
    }
    if (p != end) {
        if (std::string(p, end) != ",max")
            return std::nullopt;
        g.maximized = true;
    }
    if (g.width < MIN_SIDE || g.height < MIN_SIDE || g.width > MAX_SIDE || g.height > MAX_SIDE)
        return std::nullopt;
    return g;
}

std::string WindowPlacement::Format(const WindowGeometry& g) {
    return std::to_string(g.x) + "," + std::to_string(g.y) + "," + std::to_string(g.width) + "," +
           std::to_string(g.height) + (g.maximized ? ",max" : "");
}

bool WindowPlacement::Fits(const WindowGeometry& g, const DisplayArea& a) {
    // 64-bit sums: a hand-edited place near the int limits must not overflow.
    auto right = static_cast<long long>(g.x) + g.width;
    auto bottom = static_cast<long long>(g.y) + g.height;
    return g.x >= a.x && g.y >= a.y && right <= static_cast<long long>(a.x) + a.width &&
           bottom <= static_cast<long long>(a.y) + a.height;
}

WindowGeometry WindowPlacement::Default(const DisplayArea& area) {
    int height = static_cast<int>(std::lround(area.height * 0.9));
    int width = static_cast<int>(std::lround(height * 9.0 / 16.0));
    if (width > area.width * 0.9) {
        width = static_cast<int>(std::lround(area.width * 0.9));
        height = static_cast<int>(std::lround(width * 16.0 / 9.0));
    }
    width = std::clamp(width, MIN_SIDE, MAX_SIDE);
    height = std::clamp(height, MIN_SIDE, MAX_SIDE);
    return Centered(width, height, area);
}

WindowGeometry WindowPlacement::Choose(const std::vector<DisplayArea>& displays,
                                       const std::optional<WindowGeometry>& remembered,
                                       const std::optional<std::pair<int, int>>& given, std::string* why) {
    std::vector<DisplayArea> usable;
    for (const DisplayArea& d : displays) {
        if (d.width > 0 && d.height > 0)
            usable.push_back(d);
    }
    if (usable.empty())
        usable.push_back(Fallback());
    const DisplayArea& primary = usable.front();
    if (given) {
        // The size asked for, but never more than the largest display shows: a window taller than
        // the screen hides its own bottom bar.
        int maxWidth = 0, maxHeight = 0;
        for (const DisplayArea& d : usable) {
            maxWidth = std::max(maxWidth, d.width);
            maxHeight = std::max(maxHeight, d.height);
        }
        int width = std::min(given->first, maxWidth);
        int height = std::min(given->second, maxHeight);
        if ((width != given->first || height != given->second) && why)
            *why = "the window size " + std::to_string(given->first) + "x" + std::to_string(given->second) +
                   " is larger than the display; opened at " + std::to_string(width) + "x" +
                   std::to_string(height);
        return Centered(std::max(width, 1), std::max(height, 1), primary);
    }
    if (remembered) {
        for (const DisplayArea& d : usable) {
            if (Fits(*remembered, d))
                return *remembered;
        }
        if (why)
            *why = "the remembered window " + Format(*remembered) +
                   " fits no display now; opened at the default";
    }
    return Default(primary);
}
