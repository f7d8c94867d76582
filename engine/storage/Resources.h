// The built-in resources: read-only files packaged under "resources/" in the streaming-assets
// folder, named without extension ("test/color_data" is resources/test/color_data.json, or .txt, or
// the bare name). The one way the program reads a built-in resource.
#pragma once

#include <string>

#include "engine/core/Result.h"

struct Resources {
    static constexpr const char* FOLDER = "resources";
    static constexpr const char* EXTENSIONS[] = {"", ".json", ".txt"};

    // The resource's text; an error for a name that leaves the folder (absolute, "..", empty parts)
    // or that no packaged file has.
    static Result<std::string> LoadText(const std::string& name);
    // Where the resource's file is, or an error as above.
    static Result<std::string> Find(const std::string& name);
};
