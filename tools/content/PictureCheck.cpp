#include "tools/content/PictureCheck.h"

#include <algorithm>
#include <cstdio>

PictureCheck PictureCheck::Run(const std::string& name, const LineArt& art, const WallChooser& walls) {
    const int n = art.size;
    const size_t count = static_cast<size_t>(n) * n;
    PictureCheck check;
    check.name = name;
    check.merged = walls.absorbedAreas;

    std::vector<uint8_t> light(count);
    for (size_t i = 0; i < count; ++i) {
        light[i] = art.coverage[i] < WallChooser::LOW_COVERAGE;
        if (!walls.wall[i] && art.coverage[i] >= WallChooser::HIGH_COVERAGE) {
            ++check.openCores;
        }
    }
    AreaLabels fill = walls.Areas();
    AreaLabels drawn = AreaLabels::Label(light, n);
    check.areas = fill.Count();

    // A fill area that holds light pixels of two drawn areas means a fill would cross a line.
    std::vector<int32_t> seen(fill.Count(), AreaLabels::NONE);
    std::vector<uint8_t> leaked(fill.Count(), 0), border(fill.Count(), 0);
    for (size_t i = 0; i < count; ++i) {
        int32_t a = fill.labels[i];
        if (a == AreaLabels::NONE) {
            continue;
        }
        int32_t d = drawn.labels[i];
        if (d != AreaLabels::NONE) {
            if (seen[a] == AreaLabels::NONE) {
                seen[a] = d;
            } else if (seen[a] != d) {
                leaked[a] = 1;
            }
        }
        int x = static_cast<int>(i % n), y = static_cast<int>(i / n);
        if (x == 0 || y == 0 || x == n - 1 || y == n - 1) {
            border[a] = 1;
        }
    }
    int64_t largest = 0;
    std::vector<int64_t> sizes = fill.areaSize;
    for (int a = 0; a < fill.Count(); ++a) {
        check.leaks += leaked[a];
        check.borderAreas += border[a];
        largest = std::max(largest, fill.areaSize[a]);
        if (fill.areaSize[a] < WallChooser::MIN_AREA) {
            ++check.underMinArea;
        }
        if (fill.areaSize[a] < MIN_TAP_AREA) {
            ++check.hardToTap;
        }
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.resize(std::min<size_t>(sizes.size(), SMALLEST_LISTED));
    check.smallest = sizes;
    check.largestShare = static_cast<double>(largest) / static_cast<double>(count);

    auto say = [](const char* format, auto... values) {
        char text[200];
        std::snprintf(text, sizeof text, format, values...);
        return std::string(text);
    };
    if (check.areas == 0) {
        check.errors.push_back("no area to color");
    }
    if (check.leaks > 0) {
        check.errors.push_back(say("%d areas leak through a line", check.leaks));
    }
    if (check.openCores > 0) {
        check.errors.push_back(say("%d dark line pixels are not walls", check.openCores));
    }
    if (check.underMinArea > 0) {
        check.errors.push_back(say("%d areas under %d px cannot be seen", check.underMinArea, WallChooser::MIN_AREA));
    }
    if (check.hardToTap > 0) {
        check.warnings.push_back(
            say("%d areas under %d px are hard to tap", check.hardToTap, static_cast<int>(MIN_TAP_AREA)));
    }
    if (check.areas > 0 && check.areas < MIN_AREAS) {
        check.warnings.push_back(say("only %d areas", check.areas));
    }
    if (check.areas > MAX_AREAS) {
        check.warnings.push_back(say("%d areas: too many to finish", check.areas));
    }
    if (check.largestShare > MAX_LARGEST_SHARE) {
        check.warnings.push_back(say("the largest area covers %.0f%% of the picture", check.largestShare * 100));
    }
    return check;
}
