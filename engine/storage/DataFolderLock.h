// One running app per data folder. Every store is read once and rewritten whole from memory, so two
// processes on one folder would each overwrite the other's works; the lock keeps the second out.
// The lock is an advisory lock on a file in the folder: the system drops it when the holder dies,
// however it dies, so a killed run never blocks the next start.
#pragma once

#include <string>

class DataFolderLock {
public:
    static constexpr const char* LOCK_FILE = ".tintara.lock";

    // Tries to take the folder's lock; Held() tells whether it was taken.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return fd >= 0; }
    // Why the lock was not taken: another run holds it, or the folder cannot be used.
    bool HeldByAnother() const { return busy; }
    const std::string& Error() const { return error; }

private:
    int fd = -1;
    bool busy = false;
    std::string error;
};
