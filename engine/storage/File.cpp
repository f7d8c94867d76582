#include "engine/storage/File.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/AtomicFileWriter.h"

namespace fs = std::filesystem;

namespace {
std::string Describe(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

bool HasSuffix(const std::string& name, const std::string& suffix) {
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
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

std::string File::ReadAllText(const std::string& path, size_t maxBytes) {
    static constexpr uint8_t UTF8_BOM[] = {0xEF, 0xBB, 0xBF};
    auto bytes = ReadAllBytes(path, maxBytes);
    bool marked =
        bytes.size() >= sizeof UTF8_BOM && std::memcmp(bytes.data(), UTF8_BOM, sizeof UTF8_BOM) == 0;
    return std::string(bytes.begin() + (marked ? sizeof UTF8_BOM : 0), bytes.end());
}

void File::WriteAllBytes(const std::string& path, const void* data, size_t size) {
    auto writer = AtomicFileWriter::Create(path);
    if (!writer) {
        throw IOException(writer.error());
    }
    if (auto written = writer->Write(data, size); !written) {
        throw IOException(written.error());
    }
    if (auto committed = writer->Commit(); !committed) {
        throw IOException(committed.error());
    }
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
    auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code entryError; // one unremovable entry must not stop the sweep
        if (!HasSuffix(name, TEMP_SUFFIX) || !it->is_regular_file(entryError)) {
            continue;
        }
        auto modified = it->last_write_time(entryError);
        bool old = !entryError && now - modified > std::chrono::seconds(STALE_TEMPORARY_SECONDS);
        if (old || !AtomicFileWriter::IsWriterAlive(name)) {
            fs::remove(it->path(), entryError);
        }
    }
}

std::string File::SetAside(const std::string& path, const std::string& stamp) {
    std::string base = path + UNREADABLE_SUFFIX + stamp;
    std::string target = base;
    for (int n = 2; n <= 1000; ++n) {
        // RENAME_NOREPLACE makes "never over another file" hold against a second app as well.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return target;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without it: check, then rename.
            std::error_code ec;
            if (fs::exists(target, ec)) {
                errno = EEXIST;
            } else if (::rename(path.c_str(), target.c_str()) == 0) {
                return target;
            }
        }
        if (errno != EEXIST) {
            return "";
        }
        target = base + "-" + std::to_string(n);
    }
    return "";
}

std::string File::Combine(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string File::FileUrl(const std::string& path) {
    static const char* HEX = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += HEX[c >> 4];
            url += HEX[c & 15];
        }
    }
    return url;
}
