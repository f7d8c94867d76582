#include "engine/storage/Gzip.h"

#include <cstdint>
#include <zlib.h>

#include "engine/storage/File.h"

namespace {
// zlib counts in 32 bits; larger buffers go through in slices of this size.
constexpr size_t SLICE = size_t{1} << 30;

// Length of the valid UTF-8 sequence at text[i], or 0 when it is malformed (overlong forms,
// surrogates and code points past U+10FFFF are malformed too).
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = at(i);
    size_t left = text.size() - i;
    auto cont = [&](size_t k) { return (at(i + k) & 0xC0) == 0x80; };
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !cont(1) || !cont(2))
            return 0;
        if (c == 0xE0 && at(i + 1) < 0xA0)
            return 0;
        if (c == 0xED && at(i + 1) > 0x9F)
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !cont(1) || !cont(2) || !cont(3))
            return 0;
        if (c == 0xF0 && at(i + 1) < 0x90)
            return 0;
        if (c == 0xF4 && at(i + 1) > 0x8F)
            return 0;
        return 4;
    }
    return 0;
}

// Decoding as UTF-8 turns each malformed byte into U+FFFD, so callers always get valid text
// (the JSON reader refuses anything else). Valid input is returned as is, without a copy.
std::string DecodeUtf8(std::string bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0)
            break;
        i += n;
    }
    if (i == bytes.size())
        return bytes;
    std::string out(bytes, 0, i);
    out.reserve(bytes.size() + 16);
    while (i < bytes.size()) {
        size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes, i, n);
            i += n;
        }
    }
    return out;
}
} // namespace

namespace Util {

std::string ReadCompressBuffer(const uint8_t* data, size_t size, size_t maxOutput) {
    if (size < 2 || data[0] != 0x1f || data[1] != 0x8b) {
        throw IOException("gzip: not a gzip stream");
    }
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) {
        throw IOException("gzip: cannot initialise the decoder");
    }
    std::string out;
    unsigned char block[4096];
    zs.next_in = const_cast<Bytef*>(data);
    size_t remaining = size;
    int rc = Z_OK;
    do {
        if (zs.avail_in == 0 && remaining > 0) {
            uInt slice = static_cast<uInt>(remaining > SLICE ? SLICE : remaining);
            zs.avail_in = slice;
            remaining -= slice;
        }
        zs.next_out = block;
        zs.avail_out = sizeof block;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && remaining == 0) {
            // No progress possible with all input consumed: the stream ends early.
            inflateEnd(&zs);
            throw IOException("gzip: truncated stream");
        }
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string msg = zs.msg ? zs.msg : "corrupt data";
            inflateEnd(&zs);
            throw IOException("gzip: " + msg);
        }
        size_t produced = sizeof block - zs.avail_out;
        if (out.size() + produced > maxOutput) {
            inflateEnd(&zs);
            throw IOException("gzip: output exceeds " + std::to_string(maxOutput) + " bytes");
        }
        out.append(reinterpret_cast<char*>(block), produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0 && remaining == 0) {
            inflateEnd(&zs);
            throw IOException("gzip: truncated stream");
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return DecodeUtf8(std::move(out));
}

std::string ReadCompressBuffer(const std::vector<uint8_t>& buffer, size_t maxOutput) {
    return ReadCompressBuffer(buffer.data(), buffer.size(), maxOutput);
}

std::string ReadCompressFile(const std::string& filePath, size_t maxOutput) {
    // Deflate grows even incompressible data by well under 0.1%, so a file much larger than the
    // output cap cannot hold a stream within it: refuse it before reading it all into memory.
    size_t maxInput = maxOutput > SIZE_MAX / 2 ? SIZE_MAX : maxOutput + maxOutput / 1024 + 4096;
    return ReadCompressBuffer(File::ReadAllBytes(filePath, maxInput), maxOutput);
}

std::vector<uint8_t> CompressBuffer(const uint8_t* data, size_t size) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw IOException("gzip: cannot initialise the encoder");
    }
    std::vector<uint8_t> out;
    // One pass into a buffer of the worst-case size when zlib can say it; otherwise grow as needed.
    out.resize(size < SLICE ? deflateBound(&zs, static_cast<uLong>(size)) + 32 : size_t{1} << 20);
    zs.next_in = const_cast<Bytef*>(data);
    size_t remaining = size;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.avail_in == 0 && remaining > 0) {
            uInt slice = static_cast<uInt>(remaining > SLICE ? SLICE : remaining);
            zs.avail_in = slice;
            remaining -= slice;
        }
        if (zs.total_out >= out.size()) {
            out.resize(out.size() * 2);
        }
        size_t room = out.size() - zs.total_out;
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(room > SLICE ? SLICE : room);
        rc = deflate(&zs, remaining == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            deflateEnd(&zs);
            throw IOException("gzip: compression failed");
        }
    }
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

void WriteCompressFile(const std::string& filePath, const std::vector<uint8_t>& buffer) {
    File::WriteAllBytes(filePath, CompressBuffer(buffer.data(), buffer.size()));
}

void WriteCompressFile(const std::string& filePath, const std::string& text) {
    File::WriteAllBytes(filePath, CompressBuffer(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace Util
