// Where the desktop window opens: the remembered place when it still fits a display, else portrait
// 9:16 at about 90 % of the usable height of the first display (a size given on the command line
// keeps its size, shrunk only to what a display can show), centered. Pure arithmetic on the
// displays' usable areas, so it is tested without a display. Points, not pixels (HiDPI: SDL's units).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool operator==(const WindowGeometry&) const = default;
};

struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class WindowPlacement {
public:
    // Smaller than this a window is no longer usable to pick it up again; larger than the limit is
    // no window (the frame buffer limits).
    static constexpr int MIN_SIDE = 160;
    static constexpr int MAX_SIDE = 8192;

    // "x,y,width,height[,max]"; nullopt for anything else (an old or hand-edited settings value).
    static std::optional<WindowGeometry> Parse(const std::string& text);
    static std::string Format(const WindowGeometry& geometry);

    // displays: usable areas, the first being the primary. given: a --size. A note for the log is
    // written to why when the remembered place or the given size could not be used as it is.
    static WindowGeometry Choose(const std::vector<DisplayArea>& displays,
                                 const std::optional<WindowGeometry>& remembered,
                                 const std::optional<std::pair<int, int>>& given, std::string* why = nullptr);
    // The 9:16 window at 90 % of the area's height (or width, on a narrow display), centered.
    static WindowGeometry Default(const DisplayArea& area);
    static bool Fits(const WindowGeometry& geometry, const DisplayArea& area);
};
