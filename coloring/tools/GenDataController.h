// The region texture generator of the tool scene: turns an export of painted regions
// ("PAINTDATA.txt" and one point file per region) into a region texture ("MAP.png").
#pragma once

#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/graphics/Texture2D.h"

class GenDataController {
public:
    static constexpr int DEFAULT_IMAGE_SIZE = 2048;

    std::string txtFolderInput;  // the scene's input folder field
    std::string txtFolderOutput; // the scene's output folder field

    // Bound to the scene's button; a failure goes to the log as an error line.
    void OnButtonGenClicked();

    // Reads inputFolder/PAINTDATA.txt and the point files it names, writes outputFolder/MAP.png.
    static Status Generate(const std::string& inputFolder, const std::string& outputFolder);
    // The texture alone: transparent black with every listed point in its region's key color, later
    // regions over earlier ones; points outside the picture are skipped.
    static Result<std::unique_ptr<Texture2D>> BuildRegionTexture(const std::string& paintDataFile);
};
