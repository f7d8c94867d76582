// Reads the deployment config and the catalog it names: the category list, then each category's
// picture list, keeping the pictures that can be colored (month headers and pack entries carry no
// line art of their own).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/GameData.h"
#include "engine/routine/Routine.h"

struct SampleCatalog {
    std::vector<std::shared_ptr<GameData>> pictures;
    std::string error; // set when the catalog could not be read at all

    // A routine: fills pictures (or error) and ends. The documents may then name only the schemes
    // of the deployment's own origin.
    Routine Load(std::string configPath);
};
