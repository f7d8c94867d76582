// A single-pass reader for wall map JSON that builds the wall set while it reads, without a DOM.
// It knows only the usual shape ({"walls":[{"row":N,"columns":[...]},...]}, plain integers); on
// anything else it gives up and the caller takes the general JSON path, which also words the errors.
#pragma once

#include <optional>
#include <string_view>

#include "coloring/WallSet.h"

class WallMapParser {
public:
    // The set, or none when the text needs the general path.
    static std::optional<WallSet> TryParse(std::string_view json, WallRows mode, int size);
};
