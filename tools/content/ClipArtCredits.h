// The credits for the clip art a catalog uses: each file's title and author from its own metadata.
#pragma once

#include <string>

#include "tools/content/Manifest.h"

class ClipArtCredits {
public:
    // Plain text, one entry per clip-art picture in list order; files that are not there are listed by
    // path with what the list calls them.
    static std::string Text(const Manifest& manifest);
};
