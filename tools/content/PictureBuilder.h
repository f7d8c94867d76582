// Makes one picture's files from its drawing and checks it. Output folders remember a fingerprint of
// their source, so an unchanged picture is not rendered again.
#pragma once

#include <string>

#include "tools/content/PictureCheck.h"

struct PictureSource {
    std::string name;    // for messages and the summary
    std::string path;    // a drawing file, or
    std::string svgText; // a generated drawing
    bool regions = false;
    bool clipArt = false;                   // path is colored clip art, turned into line art on the way in
    int size = LineArt::DEFAULT_IMAGE_SIZE; // side of the picture's files; the app expects the default
};

struct PictureResult {
    std::string name;
    bool ok = false;
    bool cached = false;
    std::string error; // when !ok and the picture could not be made at all
    PictureCheck check;
};

class PictureBuilder {
public:
    // Bumped whenever the files or the check change for the same drawing.
    static constexpr int FORMAT_VERSION = 4;
    static constexpr const char* STAMP = "check.json";
    // Imported clip art must hold enough to color and not so much that it turns to clutter.
    static constexpr int MIN_CLIP_ART_AREAS = 18;
    static constexpr int MAX_CLIP_ART_AREAS = 400;

    // folder empty: check only, write nothing.
    static PictureResult Build(const PictureSource& source, const std::string& folder);
};
