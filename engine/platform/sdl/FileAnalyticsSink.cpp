#include "engine/platform/sdl/FileAnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/PlayerPrefs.h"

FileAnalyticsSink::FileAnalyticsSink(std::string folder) : folder(std::move(folder)) {}

bool FileAnalyticsSink::IsEnabled() {
    return PlayerPrefs::GetInt(SETTING_ENABLE_ANALYTICS, 1) != 0;
}

std::string FileAnalyticsSink::GetFilePath() const {
    return File::Combine(folder.empty() ? Application::persistentDataPath : folder, FILE_NAME);
}

void FileAnalyticsSink::Initialize(std::function<void()> done) {
    initialized = true;
    if (done)
        done();
}

void FileAnalyticsSink::LogAppActivation() {
    ++activations;
    Append(APP_ACTIVATION, {});
}

void FileAnalyticsSink::LogEvent(const std::string& name,
                                 const std::map<std::string, std::string>& parameters) {
    ++events;
    Append(name, parameters);
}

void FileAnalyticsSink::Append(const std::string& name,
                               const std::map<std::string, std::string>& parameters) {
    if (!IsEnabled())
        return;
    nlohmann::ordered_json line;
    line["event"] = name;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    line["time"] = stamp;
    if (!parameters.empty())
        line["parameters"] = parameters;
    // error_handler replace: a parameter that is not UTF-8 must not throw out of a report.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One write of a whole line with O_APPEND: lines of two runs never interleave, and a crash
    // loses at most the line being written, never the earlier ones.
    const std::string path = GetFilePath();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("analytics: cannot open " + path + ": " + std::strerror(errno));
        return;
    }
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size()))
        Log::Error("analytics: cannot append to " + path + ": " + std::strerror(errno));
    ::close(fd);
}
