#include "catalog/LocalSaveNotice.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

void LocalSaveNotice::Report(const std::string& what, const std::exception& e) {
    std::string message = e.what();
    Log::Error("cannot write " + what + ": " + message);
    // The storage layer words its errors with the system's text.
    if (message.find(std::strerror(ENOSPC)) != std::string::npos) {
        noSpace = true;
    }
    pending = true;
}

std::string LocalSaveNotice::TakePending() {
    if (!pending || told) {
        return {};
    }
    told = true;
    pending = false;
    return noSpace ? MESSAGE_NO_SPACE : MESSAGE_CANNOT_WRITE;
}

void LocalSaveNotice::Reset() {
    pending = false;
    told = false;
    noSpace = false;
}
