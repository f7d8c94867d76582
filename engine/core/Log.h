// The engine's log: plain information and error lines, nothing more.
#pragma once

#include <functional>
#include <string>

struct Log {
    enum class Level { Info, Error };

    static void Info(const std::string& line);
    static void Error(const std::string& line);

    // Tests capture lines here; nullptr restores writing to stderr.
    using Sink = std::function<void(Level, const std::string&)>;
    static void SetSink(Sink sink);
};
