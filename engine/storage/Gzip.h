// Whole-file gzip helpers of the caches: one gzip stream, UTF-8 text. Errors of the file
// system or of the stream raise IOException to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Util {

// Output beyond this is treated as a damaged stream, so a gzip bomb fails instead of filling memory.
inline constexpr size_t DEFAULT_DECOMPRESS_LIMIT = size_t{256} << 20;

std::string ReadCompressFile(const std::string& filePath, size_t maxOutput = DEFAULT_DECOMPRESS_LIMIT);
std::string ReadCompressBuffer(const std::vector<uint8_t>& buffer,
                               size_t maxOutput = DEFAULT_DECOMPRESS_LIMIT);
std::string ReadCompressBuffer(const uint8_t* data, size_t size, size_t maxOutput = DEFAULT_DECOMPRESS_LIMIT);
void WriteCompressFile(const std::string& filePath, const std::vector<uint8_t>& buffer);
void WriteCompressFile(const std::string& filePath, const std::string& text);
std::vector<uint8_t> CompressBuffer(const uint8_t* data, size_t size);

} // namespace Util
