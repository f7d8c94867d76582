#include "engine/storage/Gzip.h"

#include <zlib.h>

#include "engine/storage/File.h"

namespace Util {

std::string ReadCompressBuffer(const uint8_t* data, size_t size, size_t maxOutput) {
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
        // avail_in is 32-bit; feed huge inputs in slices.
        if (zs.avail_in == 0 && remaining > 0) {
            uInt slice = remaining > (1u << 30) ? (1u << 30) : static_cast<uInt>(remaining);
            zs.avail_in = slice;
            remaining -= slice;
        }
        zs.next_out = block;
        zs.avail_out = sizeof block;
        rc = inflate(&zs, Z_NO_FLUSH);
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
    return out;
}

std::string ReadCompressBuffer(const std::vector<uint8_t>& buffer, size_t maxOutput) {
    return ReadCompressBuffer(buffer.data(), buffer.size(), maxOutput);
}

std::string ReadCompressFile(const std::string& filePath, size_t maxOutput) {
    return ReadCompressBuffer(File::ReadAllBytes(filePath), maxOutput);
}

std::vector<uint8_t> CompressBuffer(const uint8_t* data, size_t size) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw IOException("gzip: cannot initialise the encoder");
    }
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(size)) + 32);
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        throw IOException("gzip: compression failed");
    }
    out.resize(zs.total_out);
    return out;
}

void WriteCompressFile(const std::string& filePath, const std::vector<uint8_t>& buffer) {
    File::WriteAllBytes(filePath, CompressBuffer(buffer.data(), buffer.size()));
}

void WriteCompressFile(const std::string& filePath, const std::string& text) {
    File::WriteAllBytes(filePath,
                        CompressBuffer(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace Util
