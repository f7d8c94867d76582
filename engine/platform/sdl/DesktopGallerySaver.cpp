#include "engine/platform/sdl/DesktopGallerySaver.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/storage/File.h"

namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

// "$HOME/x" and "${HOME}/x" → home/x; absolute paths stay; anything else is not a folder.
std::string ExpandHome(std::string value, const std::string& home) {
    for (const char* prefix : {"$HOME", "${HOME}"}) {
        size_t n = std::strlen(prefix);
        if (value.compare(0, n, prefix) == 0 && (value.size() == n || value[n] == '/'))
            return home + value.substr(n);
    }
    return !value.empty() && value[0] == '/' ? value : std::string();
}

// One path component the app chose: no separators, nothing that climbs out.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string Candidate(const std::string& fileName, int attempt) {
    if (attempt == 1)
        return fileName;
    std::filesystem::path name(fileName);
    std::string stem = name.stem().string();
    std::string ext = name.extension().string();
    return stem + " (" + std::to_string(attempt) + ")" + ext;
}

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

DesktopGallerySaver::DesktopGallerySaver(std::string folder)
    : picturesFolder(folder.empty() ? DefaultPicturesFolder() : std::move(folder)) {}

std::string DesktopGallerySaver::PicturesFolderFrom(const char* environmentValue, const std::string& home,
                                                    const std::string& userDirs) {
    if (environmentValue && *environmentValue) {
        std::string expanded = ExpandHome(environmentValue, home);
        if (!expanded.empty())
            return expanded;
    }
    std::istringstream lines(userDirs);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string expanded = ExpandHome(value, home);
        if (!expanded.empty())
            return expanded;
    }
    return home + "/Pictures";
}

std::string DesktopGallerySaver::DefaultPicturesFolder() {
    std::string home = HomeFolder();
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string config = configHome && *configHome == '/' ? std::string(configHome) : home + "/.config";
    std::string userDirs;
    try {
        // A settings file of a few lines; anything larger is not one.
        auto bytes = File::ReadAllBytes(config + "/user-dirs.dirs", 64 * 1024);
        userDirs.assign(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        // Missing or unreadable: the default below.
    }
    return PicturesFolderFrom(std::getenv("XDG_PICTURES_DIR"), home, userDirs);
}

void DesktopGallerySaver::RequestPermission(std::function<void(bool granted)> done) {
    if (done)
        done(true);
}

Result<std::string> DesktopGallerySaver::SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                                                   const std::string& fileName) {
    if (!IsPlainName(album) || !IsPlainName(fileName))
        return Error{"album and file name must be plain names: '" + album + "', '" + fileName + "'"};
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(picturesFolder) / album;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Error{"cannot create " + folder.string() + ": " + ec.message()};

    // Written whole under a hidden name first, then moved to a free name without replacing
    // anything: a crash never leaves half a picture, a race never loses someone else's.
    std::string temp = (folder / ("." + fileName + "." + std::to_string(getpid()) + ".part")).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return Error{Errno("cannot create", temp)};
    size_t done = 0;
    while (done < png.size()) {
        ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::string why = Errno("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return Error{why};
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = Errno("cannot write", temp);
        ::unlink(temp.c_str());
        return Error{why};
    }
    for (int attempt = 1; attempt <= MAX_NAME_TRIES; ++attempt) {
        std::string target = (folder / Candidate(fileName, attempt)).string();
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
            return target;
        }
        if (errno != EEXIST) {
            std::string why = Errno("cannot save", target);
            ::unlink(temp.c_str());
            return Error{why};
        }
    }
    ::unlink(temp.c_str());
    return Error{"no free file name for " + fileName + " in " + folder.string()};
}
