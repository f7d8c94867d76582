// Whole-file operations. Every write replaces the file atomically (temporary file in the same
// folder, flush, rename), so a crash leaves the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/IOException.h"

struct File {
    static bool Exists(const std::string& path);
    // These raise IOException when the file cannot be read or written.
    // maxBytes guards memory against a file that is far larger than any valid one.
    static std::vector<uint8_t> ReadAllBytes(const std::string& path, size_t maxBytes = SIZE_MAX);
    static std::string ReadAllText(const std::string& path);
    static void WriteAllBytes(const std::string& path, const void* data, size_t size);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static void WriteAllText(const std::string& path, const std::string& text);
    // Missing files are not an error; a failure to remove an existing one raises.
    static void Delete(const std::string& path);

    // Removes the temporary files a crashed write left behind in a folder.
    static void RemoveStaleTemporaries(const std::string& folder);
    static constexpr const char* TEMP_SUFFIX = ".tmp~";

    static std::string Combine(const std::string& folder, const std::string& name);
};
