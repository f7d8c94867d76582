#include "engine/storage/File.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string Describe(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// Unique per process and per call so concurrent writers never share a temporary.
std::string TemporaryPath(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + "." + std::to_string(getpid()) + "." + std::to_string(++counter) + File::TEMP_SUFFIX;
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

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path, size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw IOException(Describe("cannot open", path));
    }
    auto fail = [&](const char* what) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        throw IOException(Describe(what, path));
    };
    auto tooLarge = [&] {
        ::close(fd);
        throw IOException("cannot read '" + path + "': larger than " + std::to_string(maxBytes) + " bytes");
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        fail("cannot read");
    }
    size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    if (expected > maxBytes) {
        tooLarge();
    }
    // Read straight into the result. The size from fstat is a hint (the file may grow, or be one
    // that reports 0), so read until the end; one byte over it lets the end come without growth.
    std::vector<uint8_t> bytes(std::min(maxBytes, std::max<size_t>(expected + 1, 4096)));
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used >= maxBytes) {
                // Full at the limit: one more byte means too large.
                uint8_t probe;
                ssize_t n = ::read(fd, &probe, 1);
                if (n > 0)
                    tooLarge();
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    fail("cannot read");
                break;
            }
            bytes.resize(std::min(maxBytes, used * 2));
        }
        ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot read");
        }
        if (n == 0)
            break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

std::string File::ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void File::WriteAllBytes(const std::string& path, const void* data, size_t size) {
    std::string temp = TemporaryPath(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw IOException(Describe("cannot create", temp));
    }
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            throw IOException(Describe("cannot write", path));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    int saved = errno;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        if (synced)
            saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        throw IOException(Describe("cannot flush", path));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        throw IOException(Describe("cannot replace", path));
    }
    SyncFolderOf(path);
}

void File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteAllBytes(path, bytes.data(), bytes.size());
}

void File::WriteAllText(const std::string& path, const std::string& text) {
    WriteAllBytes(path, text.data(), text.size());
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw IOException(Describe("cannot delete", path));
    }
}

void File::RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    std::string suffix = TEMP_SUFFIX;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code entryError; // one unremovable entry must not stop the sweep
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            it->is_regular_file(entryError)) {
            fs::remove(it->path(), entryError);
        }
    }
}

std::string File::Combine(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}
