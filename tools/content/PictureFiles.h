// Writes the files of one picture into a folder: line art, wall map, thumbnail, and for a picture
// with a colored original the region texture, region list and full-color reference.
#pragma once

#include <string>

#include "engine/core/Result.h"
#include "tools/content/LineArt.h"
#include "tools/content/WallChooser.h"

class PictureFiles {
public:
    static constexpr int THUMB_SIZE = 450;
    static constexpr const char* LINE_ART = "line.png";
    static constexpr const char* WALL_MAP = "walls.json.gz";
    static constexpr const char* THUMB = "thumb.png";
    static constexpr const char* REGION_MAP = "regions.png";
    static constexpr const char* REGION_LIST = "colors.json.gz";
    static constexpr const char* ORIGIN = "origin.png";
    // Most regions one palette color can hold: the key colors number them in the red channel.
    static constexpr int MAX_REGIONS_PER_COLOR = 255;

    // Errors name the folder and what failed.
    static Status Write(const LineArt& art, const WallChooser& walls, const std::string& folder);
    static Status WriteRegions(const LineArt& art, const WallChooser& walls, const std::string& folder);
    // Thumbnail pixels of any square line art: lines over white, box-filtered, rows from the bottom.
    static std::vector<uint8_t> ThumbnailPng(const LineArt& art, int thumbSize = THUMB_SIZE);
    // The same with every area but the largest (the ground) colored, as a finished picture looks.
    static std::vector<uint8_t> ColoredThumbnailPng(const LineArt& art, const WallChooser& walls,
                                                    int thumbSize = THUMB_SIZE);
};
