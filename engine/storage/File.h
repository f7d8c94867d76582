// Whole-file operations. Every read has a cap; every write replaces the file atomically
// (AtomicFileWriter), so a crash leaves the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/IOException.h"

struct File {
    // Read caps, in bytes: a read stops at its cap with an IOException that says "larger than N
    // bytes", so a damaged or hostile file (or /dev/zero, a pipe) cannot take the app's memory.
    //
    // A 2048 x 2048 RGBA picture is 16 MiB of pixels; a PNG of it that does not compress at all
    // adds only its filter bytes and block headers (under 1%), plus its metadata chunks.
    static constexpr size_t MAX_PICTURE_BYTES = size_t{24} << 20;
    // The largest catalog document, a picture list of a few thousand records of a few hundred
    // bytes each, is a few MiB; a settings or progress file is far smaller.
    static constexpr size_t MAX_JSON_BYTES = size_t{16} << 20;
    // An automation script is one step a line, written by hand or by a test: 1 MiB is tens of
    // thousands of steps.
    static constexpr size_t MAX_SCRIPT_BYTES = size_t{1} << 20;
    // Any other read: the largest body a download may have (WebRequestOptions::maxBodyBytes), so
    // every file the app fetched itself reads back.
    static constexpr size_t DEFAULT_MAX_BYTES = size_t{64} << 20;

    static bool Exists(const std::string& path);
    // These raise IOException when the file cannot be read or written. Files that report no size
    // (pipes, /proc files, devices) are read as a stream up to the cap.
    static std::vector<uint8_t> ReadAllBytes(const std::string& path, size_t maxBytes = DEFAULT_MAX_BYTES);
    // The file as text, without the UTF-8 byte-order mark some editors put first, so the first
    // token reads the same with or without one. ReadAllBytes keeps the bytes as they are.
    static std::string ReadAllText(const std::string& path, size_t maxBytes = DEFAULT_MAX_BYTES);
    // Through AtomicFileWriter: the old file or the new one, never half of one.
    static void WriteAllBytes(const std::string& path, const void* data, size_t size);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static void WriteAllText(const std::string& path, const std::string& text);
    // Missing files are not an error; a failure to remove an existing one raises.
    static void Delete(const std::string& path);

    // Removes the temporary files that crashed writes left behind in a folder: those whose writer
    // process is gone, and any older than STALE_TEMPORARY_SECONDS. A live writer's temporary (a
    // second app on the same folder) is left alone.
    static void RemoveStaleTemporaries(const std::string& folder);
    static constexpr const char* TEMP_SUFFIX = ".tmp~";
    // s; no write or download stays open this long without touching its temporary.
    static constexpr long STALE_TEMPORARY_SECONDS = 3600;

    // Renames an unreadable file to "<path>.unreadable-<stamp>[-n]", never over another file, so
    // the next save cannot destroy what it held. Returns the new path, or "" when it failed.
    static std::string SetAside(const std::string& path, const std::string& stamp);
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable-";

    static std::string Combine(const std::string& folder, const std::string& name);
    // "file://" URL of a local path, with the characters a URL cannot hold escaped.
    static std::string FileUrl(const std::string& path);
};
