// The command line of the tintara program.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

struct AppOptions {
    bool headless = false;
    std::string scriptPath;                // empty: no automation
    std::string outFolder = "tintara-out"; // screenshots and dumps of a script
    std::string dataFolder;                // empty: the default persistent data folder
    int width = 540;                       // window pixels
    int height = 960;
    bool softwareRenderer = false;
    std::string configPath; // deployment config; empty: the built-in demo picture only
    // "library": the main menu of the catalog and the coloring screen; "demo": one picture on a canvas;
    // "gestures": the zoom view's developer test scene.
    std::string scene = "library";

    static Result<AppOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
