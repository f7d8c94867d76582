// The command line of the tintara program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/Clock.h"
#include "engine/core/Result.h"

struct AppOptions {
    bool help = false; // --help: print the usage with the scenes and stop
    bool headless = false;
    std::string scriptPath;                // empty: no automation
    std::string outFolder = "tintara-out"; // screenshots and dumps of a script
    std::string dataFolder;                // empty: the default persistent data folder
    int width = 540;                       // window pixels
    int height = 960;
    // --size was given: the window opens at that size instead of the remembered or fitted one.
    bool sizeGiven = false;
    bool softwareRenderer = false;
    // Headless only: the pixels per inch the frame stands for (0: none, the phone default), and
    // the frame's pixels per window point (--size is in points), as a HiDPI display has them.
    float dpi = 0;
    float pixelRatio = 1;
    std::string configPath; // deployment config; empty: the built-in demo picture only
    // "library": the main menu of the catalog and the coloring screen; "demo": one picture on a canvas;
    // the developer tool scenes: "gestures" (the zoom view), "test" (region numbers), "test-game"
    // (color highlight), "test-compression", "generator" (the region texture generator).
    std::string scene = "library";
    static constexpr const char* SCENES[] = {"library",          "demo",     "gestures", "test", "test-game",
                                             "test-compression", "generator"};
    // --now "yyyy/MM/dd HH:mm:ss": the local time the catalog's clock shows for the whole run, so the
    // daily pictures, top pages and cache ages of a given day can be replayed. None: the system clock.
    std::optional<Clock::TimePoint> now;
    // Links that open the app, given as plain arguments; handed to a running copy when there is one.
    static constexpr size_t MAX_LINKS = 4;
    std::vector<std::string> links;

    static Result<AppOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
    static bool IsScene(const std::string& name);
};
