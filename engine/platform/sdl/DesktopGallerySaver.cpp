#include "engine/platform/sdl/DesktopGallerySaver.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/storage/AtomicFileWriter.h"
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
    // anything: a crash never leaves half a picture in view, a race never loses someone else's.
    SweepStaleTemporaries(folder.string());
    auto writer =
        AtomicFileWriter::Create((folder / fileName).string(), AtomicFileWriter::TemporaryName::Hidden);
    if (!writer) {
        return Error{writer.error()};
    }
    if (Status written = writer->Write(png.data(), png.size()); !written) {
        return Error{written.error()};
    }
    return writer->CommitWithoutReplacing(MAX_NAME_TRIES);
}

void DesktopGallerySaver::SweepStaleTemporaries(const std::string& albumFolder) {
    // Only hidden names of the two shapes we write: the folder is the user's to fill as well.
    std::error_code ec;
    auto now = std::filesystem::file_time_type::clock::now();
    const std::string suffix = File::TEMP_SUFFIX;
    for (std::filesystem::directory_iterator it(albumFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        bool ours = name.size() > suffix.size() + 1 && name[0] == '.' &&
                    name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        long oldWriter = ours ? 0 : OldTemporaryWriter(name);
        std::error_code entryError; // one unremovable entry must not stop the sweep
        if ((!ours && oldWriter <= 0) || !it->is_regular_file(entryError)) {
            continue;
        }
        auto modified = it->last_write_time(entryError);
        bool stale = !entryError && now - modified > std::chrono::seconds(File::STALE_TEMPORARY_SECONDS);
        bool writerGone = ours ? !AtomicFileWriter::IsWriterAlive(name)
                               : ::kill(static_cast<pid_t>(oldWriter), 0) != 0 && errno == ESRCH;
        if (stale || writerGone) {
            std::filesystem::remove(it->path(), entryError);
        }
    }
}

long DesktopGallerySaver::OldTemporaryWriter(const std::string& name) {
    const std::string suffix = ".part";
    if (name.size() < 2 + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    std::string rest = name.substr(0, name.size() - suffix.size());
    size_t dot = rest.rfind('.');
    if (dot == std::string::npos || dot + 1 == rest.size() || dot < 5) {
        return 0;
    }
    std::string digits = rest.substr(dot + 1);
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    // Only pictures: a ".png" before the writer's id.
    if (rest.compare(dot - 4, 4, ".png") != 0) {
        return 0;
    }
    return std::stol(digits);
}
