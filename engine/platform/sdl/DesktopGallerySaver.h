// The photo gallery of a desktop: the user's Pictures folder (the XDG PICTURES directory), an album
// being a folder in it. Access is always granted; a name already taken gets " (2)", " (3)", ...
#pragma once

#include <string>

#include "engine/platform/GallerySaver.h"

class DesktopGallerySaver : public GallerySaver {
public:
    // picturesFolder empty: DefaultPicturesFolder().
    explicit DesktopGallerySaver(std::string picturesFolder = {});

    // $XDG_PICTURES_DIR, else XDG_PICTURES_DIR of user-dirs.dirs in the config folder, else ~/Pictures.
    static std::string DefaultPicturesFolder();
    // The same from given values: environment value (nullptr when unset), home folder, text of
    // user-dirs.dirs (empty when missing). "$HOME" in a value is the home folder.
    static std::string PicturesFolderFrom(const char* environmentValue, const std::string& home,
                                          const std::string& userDirs);

    bool HasPermission() const override { return true; }
    void RequestPermission(std::function<void(bool granted)> done) override;
    Result<std::string> SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                                  const std::string& fileName) override;

    const std::string& GetPicturesFolder() const { return picturesFolder; }

    // Names tried before giving up: "name.png", "name (2).png" ... "name (MAX_NAME_TRIES).png".
    static constexpr int MAX_NAME_TRIES = 1000;

    // Removes the temporaries crashed saves left in an album folder, as the data folder's are
    // removed at start-up: ours whose writer is gone or that are older than an hour, and those of
    // earlier builds (".<picture>.png.<pid>.part"). Every save sweeps its album first.
    static void SweepStaleTemporaries(const std::string& albumFolder);
    // The writer's process id in an earlier build's temporary name, or 0 when it is not one.
    static long OldTemporaryWriter(const std::string& name);

private:
    std::string picturesFolder;
};
