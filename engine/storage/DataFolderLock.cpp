#include "engine/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::DataFolderLock(const std::string& folder) {
    std::string path = folder + "/" + LOCK_FILE;
    // O_NOFOLLOW: a link planted in the folder must not make us create or lock a file elsewhere.
    int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        error = busy ? "another run uses " + folder : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(handle);
        return;
    }
    fd = handle;
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}
