// What an artist needs to know about one picture: its areas as the fill will see them, the ones too
// small to tap, the ones on the border, and whether any line lets a fill through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/LineArt.h"
#include "tools/content/WallChooser.h"

class PictureCheck {
public:
    // At the phone's resting zoom the picture is about half size: an area under ~17 x 17 image
    // pixels is smaller than a fingertip.
    static constexpr int64_t MIN_TAP_AREA = 300;
    static constexpr double MAX_LARGEST_SHARE = 0.6;
    static constexpr int MIN_AREAS = 8;
    static constexpr int MAX_AREAS = 3000;
    static constexpr int SMALLEST_LISTED = 5;

    std::string name;
    int areas = 0;
    std::vector<int64_t> smallest; // sizes of the smallest areas, ascending
    int underMinArea = 0;          // areas a user could not see (must be 0)
    int hardToTap = 0;             // areas under MIN_TAP_AREA
    int borderAreas = 0;           // areas touching the picture's edge
    double largestShare = 0;       // largest area / whole picture
    int leaks = 0;                 // areas that join two areas of the drawing (must be 0)
    int openCores = 0;             // dark line pixels a fill could cover (must be 0)
    // Drawn pockets under the visible size, walled up: mostly the sharp wedges where two lines meet.
    int merged = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

    bool Passed() const { return errors.empty(); }

    static PictureCheck Run(const std::string& name, const LineArt& art, const WallChooser& walls);
};
