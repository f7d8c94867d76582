// The app's icons: our own SVG drawings rendered into PNG masks (white, shape in alpha) so the UI
// tints them to any color at draw time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

class IconRenderer {
public:
    static constexpr int DEFAULT_ICON_SIZE = 96; // pixels per side
    static constexpr int MAX_ICON_SIZE = 1024;
    // An icon is a few strokes; anything larger is not one of ours.
    static constexpr size_t MAX_SVG_BYTES = 64 * 1024;

    // Renders one SVG into size x size RGBA8 pixels, rows from the bottom: a white mask, or with
    // colors the drawing as it is (the app's own icon for the desktop).
    static Result<std::vector<uint8_t>> RenderPng(const std::string& svg, const std::string& name, int size,
                                                  bool colors = false);
    // Every "*.svg" in svgFolder becomes "<name>.png" in outFolder; returns how many were written.
    static Result<int> RenderFolder(const std::string& svgFolder, const std::string& outFolder, int size,
                                    bool colors = false);
    // "icons <svg-folder> <out-folder> [--size N] [--colors]"; args[0] is the command's name. Exit code.
    static int Command(const std::vector<std::string>& args);
};
