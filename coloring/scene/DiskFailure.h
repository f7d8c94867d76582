// What went wrong when the work or a picture file could not be written, so the user is told about the
// disk, not about the internet: a full disk asks for space, anything else says the file cannot be written.
#pragma once

#include <exception>
#include <string>

enum class DiskFailure {
    None,
    NoSpace,     // the disk or the user's quota is full
    CannotWrite, // read-only, a folder in the file's place, an I/O error
};

struct DiskFailures {
    static constexpr const char* MESSAGE_NO_SPACE = "Your work could not be saved: not enough space.\n"
                                                    "Please free some space and try again";
    static constexpr const char* MESSAGE_CANNOT_WRITE = "Your work could not be saved: cannot write "
                                                        "to the storage";
    static constexpr const char* MESSAGE_PICTURE_NO_SPACE = "The picture could not be kept: not enough "
                                                            "space.\nPlease free some space";
    static constexpr const char* MESSAGE_PICTURE_CANNOT_WRITE = "The picture could not be kept: cannot "
                                                                "write to the storage";

    // The failure a write error describes (its text carries the system's reason).
    static DiskFailure Of(const std::string& what);
    static DiskFailure Of(const std::exception& e) { return Of(std::string(e.what())); }
    // What the user is told when the work could not be stored.
    static const char* WorkMessage(DiskFailure failure);
    // What the user is told when a downloaded picture file could not be kept.
    static const char* PictureMessage(DiskFailure failure);
};
