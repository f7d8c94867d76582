#include "engine/core/Log.h"

#include <cstdio>

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(Log::Level level, const std::string& line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s%s\n", level == Log::Level::Error ? "error: " : "", line.c_str());
}
} // namespace

void Log::Info(const std::string& line) {
    Write(Level::Info, line);
}
void Log::Error(const std::string& line) {
    Write(Level::Error, line);
}
void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
