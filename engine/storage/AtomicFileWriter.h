// The one way the program writes a file: into a temporary beside it, then flushed, synced and renamed
// over it, so a crash or a failed write leaves the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Result.h"

class AtomicFileWriter {
public:
    // Beside: "<path>.<id>.tmp~". Hidden: ".<name>.<id>.tmp~" in the same folder, for folders the
    // user browses (the Pictures folder), where a half-written picture must not show.
    enum class TemporaryName { Beside, Hidden };

    // Creates the temporary in the folder of `path` (a rename cannot cross file systems). Its name
    // carries this process's identity, so another process sweeping the folder leaves it alone.
    static Result<AtomicFileWriter> Create(const std::string& path,
                                           TemporaryName name = TemporaryName::Beside);

    AtomicFileWriter(AtomicFileWriter&& other) noexcept;
    AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter(); // discards the temporary unless committed

    // Appends to the temporary. After a failure the writer is discarded: later calls fail too.
    Status Write(const void* data, size_t size);
    // Flushes and syncs the temporary, renames it over the target and syncs the folder, so the
    // new file survives a power cut. On failure the target is untouched and the temporary gone.
    Status Commit();
    // As Commit, but never over an existing file: the first free name of "name.ext",
    // "name (2).ext" ... "name (maxNames).ext" is taken, and returned. A file another writer
    // creates meanwhile is never replaced. When every name is taken the temporary is removed.
    Result<std::string> CommitWithoutReplacing(int maxNames);
    // Removes the temporary; the target is untouched. Nothing happens once committed.
    void Discard();

    const std::string& GetPath() const { return targetPath; }
    const std::string& GetTemporaryPath() const { return temporaryPath; }
    bool IsOpen() const { return fd >= 0; }

    // Name of a temporary for `path` written by this process: "<path>.<pid>.<start>.<n>" + suffix,
    // where <start> is the process's start time, so a reused process id is not taken for the writer.
    static std::string TemporaryPathFor(const std::string& path, TemporaryName name = TemporaryName::Beside);
    // "dir/name.ext" for attempt 1, "dir/name (n).ext" for attempt n.
    static std::string NumberedName(const std::string& path, int attempt);
    // True when the temporary's name names a process that is still running. False for a name with
    // no writer identity (left by an older build) and for a writer that is gone.
    static bool IsWriterAlive(const std::string& temporaryName);

private:
    AtomicFileWriter(std::string path, std::string temporary, int fd);
    Status Failure(const std::string& what, const std::string& path);
    Status FlushAndClose();

    std::string targetPath;
    std::string temporaryPath;
    int fd = -1;
};
