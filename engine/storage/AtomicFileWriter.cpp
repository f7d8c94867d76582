#include "engine/storage/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <string_view>
#include <unistd.h>
#include <utility>

#include "engine/storage/File.h"
#include "engine/storage/StorageFaults.h"

namespace {

// A disk failure asked for by a check: the step fails as the system would fail it.
bool InjectedOr(StorageFaults::Step step, const std::string& path) {
    if (int error = StorageFaults::Check(step, path)) {
        errno = error;
        return true;
    }
    return false;
}

std::string Describe(const std::string& what, const std::string& path, int error) {
    return what + " '" + path + "': " + std::strerror(error);
}

// Clock ticks since boot at which `pid` started (field 22 of /proc/<pid>/stat); 0 when unknown.
unsigned long long ProcessStartTime(long pid) {
    std::string statPath = "/proc/" + std::to_string(pid) + "/stat";
    int fd = ::open(statPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    char buffer[1024];
    ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0) {
        return 0;
    }
    std::string_view stat(buffer, static_cast<size_t>(n));
    // The command name (field 2) may hold spaces and parentheses; the fields after it do not.
    size_t close = stat.rfind(')');
    if (close == std::string_view::npos) {
        return 0;
    }
    size_t pos = close + 1;
    for (int field = 3; field < 22; ++field) {
        pos = stat.find(' ', pos + 1);
        if (pos == std::string_view::npos) {
            return 0;
        }
    }
    unsigned long long start = 0;
    std::from_chars(stat.data() + pos + 1, stat.data() + stat.size(), start);
    return start;
}

// This process's start time, looked up again after a fork: a child is a writer of its own.
unsigned long long OwnStartTime() {
    static std::mutex mutex;
    static pid_t cachedPid = 0;
    static unsigned long long cachedStart = 0;
    std::lock_guard lock(mutex);
    pid_t pid = ::getpid();
    if (pid != cachedPid) {
        cachedStart = ProcessStartTime(pid);
        cachedPid = pid;
    }
    return cachedStart;
}

bool ParseNumber(std::string_view text, unsigned long long& value) {
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Makes a finished rename survive a power cut too. Best effort: the file is already in place.
void SyncFolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string AtomicFileWriter::TemporaryPathFor(const std::string& path, TemporaryName name) {
    // The counter keeps two writers of one process apart, also when they write the same file.
    static std::atomic<unsigned> counter{0};
    std::string base = path;
    if (name == TemporaryName::Hidden) {
        auto slash = path.find_last_of('/');
        base = slash == std::string::npos ? "." + path
                                          : path.substr(0, slash + 1) + "." + path.substr(slash + 1);
    }
    return base + "." + std::to_string(::getpid()) + "." + std::to_string(OwnStartTime()) + "." +
           std::to_string(++counter) + File::TEMP_SUFFIX;
}

bool AtomicFileWriter::IsWriterAlive(const std::string& temporaryName) {
    std::string_view name = temporaryName;
    std::string_view suffix = File::TEMP_SUFFIX;
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) {
        return false;
    }
    name.remove_suffix(suffix.size());
    // The last three dot-separated fields: pid, start time, counter.
    unsigned long long fields[3] = {};
    for (int i = 2; i >= 0; --i) {
        size_t dot = name.rfind('.');
        if (dot == std::string_view::npos || !ParseNumber(name.substr(dot + 1), fields[i])) {
            return false;
        }
        name = name.substr(0, dot);
    }
    unsigned long long pid = fields[0];
    unsigned long long start = fields[1];
    if (pid == 0 || pid > static_cast<unsigned long long>(INT32_MAX)) {
        return false;
    }
    // EPERM means the process exists but belongs to someone else: still a live writer.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        return false;
    }
    // The id may have been given to a new process since; the start time tells them apart.
    unsigned long long actualStart = ProcessStartTime(static_cast<long>(pid));
    return start == 0 || actualStart == 0 || actualStart == start;
}

std::string AtomicFileWriter::NumberedName(const std::string& path, int attempt) {
    if (attempt <= 1) {
        return path;
    }
    auto slash = path.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    auto dot = path.find_last_of('.');
    // A leading dot starts a hidden name, not an extension.
    if (dot == std::string::npos || dot <= nameStart) {
        dot = path.size();
    }
    return path.substr(0, dot) + " (" + std::to_string(attempt) + ")" + path.substr(dot);
}

Result<AtomicFileWriter> AtomicFileWriter::Create(const std::string& path, TemporaryName name) {
    std::string temporary = TemporaryPathFor(path, name);
    // O_EXCL: never write into a file someone else made under this name.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Error{Describe("cannot create", temporary, errno)};
    }
    return AtomicFileWriter(path, std::move(temporary), fd);
}

AtomicFileWriter::AtomicFileWriter(std::string path, std::string temporary, int fd)
    : targetPath(std::move(path)), temporaryPath(std::move(temporary)), fd(fd) {}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : targetPath(std::move(other.targetPath)), temporaryPath(std::exchange(other.temporaryPath, {})),
      fd(std::exchange(other.fd, -1)) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
    if (this != &other) {
        Discard();
        targetPath = std::move(other.targetPath);
        temporaryPath = std::exchange(other.temporaryPath, {});
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

Status AtomicFileWriter::Failure(const std::string& what, const std::string& path) {
    int saved = errno;
    Discard();
    return Error{Describe(what, path, saved)};
}

Status AtomicFileWriter::Write(const void* data, size_t size) {
    if (fd < 0) {
        return Error{"cannot write '" + targetPath + "': the writer is closed"};
    }
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = InjectedOr(StorageFaults::Step::Write, targetPath) ? -1 : ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failure("cannot write", targetPath);
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return OkStatus();
}

Status AtomicFileWriter::FlushAndClose() {
    if (fd < 0) {
        return Error{"cannot replace '" + targetPath + "': the writer is closed"};
    }
    if (InjectedOr(StorageFaults::Step::Fsync, targetPath) || ::fsync(fd) != 0) {
        return Failure("cannot flush", targetPath);
    }
    int closing = std::exchange(fd, -1);
    if (::close(closing) != 0) {
        return Failure("cannot flush", targetPath);
    }
    return OkStatus();
}

Status AtomicFileWriter::Commit() {
    if (Status flushed = FlushAndClose(); !flushed) {
        return flushed;
    }
    if (InjectedOr(StorageFaults::Step::Rename, targetPath) ||
        ::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        return Failure("cannot replace", targetPath);
    }
    temporaryPath.clear();
    SyncFolderOf(targetPath);
    return OkStatus();
}

Result<std::string> AtomicFileWriter::CommitWithoutReplacing(int maxNames) {
    if (Status flushed = FlushAndClose(); !flushed) {
        return Error{flushed.error()};
    }
    for (int attempt = 1; attempt <= maxNames; ++attempt) {
        std::string target = NumberedName(targetPath, attempt);
        int moved =
            InjectedOr(StorageFaults::Step::Rename, target)
                ? -1
                : ::renameat2(AT_FDCWD, temporaryPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without it: a hard link fails on an existing name just the same.
            moved = ::link(temporaryPath.c_str(), target.c_str());
            if (moved == 0) {
                ::unlink(temporaryPath.c_str());
            }
        }
        if (moved == 0) {
            temporaryPath.clear();
            SyncFolderOf(target);
            return target;
        }
        if (errno != EEXIST) {
            return Error{Failure("cannot save", target).error()};
        }
    }
    Discard();
    return Error{"no free file name for '" + targetPath + "' after " + std::to_string(maxNames) + " tries"};
}

void AtomicFileWriter::Discard() {
    if (fd >= 0) {
        ::close(std::exchange(fd, -1));
    }
    if (!temporaryPath.empty()) {
        ::unlink(temporaryPath.c_str());
        temporaryPath.clear();
    }
}
