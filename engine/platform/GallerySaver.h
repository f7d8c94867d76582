// The photo gallery as the app sees it: access is asked for, then a PNG lands in an album under a
// file name of the app's choosing. A user's existing picture is never replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

class GallerySaver {
public:
    virtual ~GallerySaver() = default;

    // Read and write access to the gallery is granted.
    virtual bool HasPermission() const = 0;
    // Asks the user for access; done runs once, on the main thread, with the answer.
    virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
    // Saves PNG bytes into album (one folder name) as fileName (one file name). When that name is
    // taken, a free one is chosen. Returns the full path of the saved picture.
    virtual Result<std::string> SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                                          const std::string& fileName) = 0;
};
