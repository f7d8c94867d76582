#include "coloring/scene/DiskFailure.h"

#include <cerrno>
#include <cstring>

DiskFailure DiskFailures::Of(const std::string& what) {
    // The storage layer ends its messages with the system's reason; a full disk and a full quota
    // both mean the user can make room.
    for (int error : {ENOSPC, EDQUOT}) {
        if (what.find(std::strerror(error)) != std::string::npos)
            return DiskFailure::NoSpace;
    }
    return DiskFailure::CannotWrite;
}

const char* DiskFailures::WorkMessage(DiskFailure failure) {
    return failure == DiskFailure::NoSpace ? MESSAGE_NO_SPACE : MESSAGE_CANNOT_WRITE;
}

const char* DiskFailures::PictureMessage(DiskFailure failure) {
    return failure == DiskFailure::NoSpace ? MESSAGE_PICTURE_NO_SPACE : MESSAGE_PICTURE_CANNOT_WRITE;
}
