// Builds PNG and JPEG files byte by byte for the codec tests, so that headers, sizes and
// checksums can be made exactly as wrong as a test needs.
#pragma once

#include <cstdint>
#include <string>
#include <turbojpeg.h>
#include <vector>
#include <zlib.h>

namespace ImageBytes {

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

inline std::vector<uint8_t> Chunk(const std::string& type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    Put32(out, static_cast<uint32_t>(crc));
    return out;
}

inline std::vector<uint8_t> Ihdr(uint32_t width, uint32_t height, uint8_t colorType = 6, uint8_t depth = 8,
                                 bool interlaced = false) {
    std::vector<uint8_t> data;
    Put32(data, width);
    Put32(data, height);
    data.insert(data.end(), {depth, colorType, 0, 0, static_cast<uint8_t>(interlaced ? 1 : 0)});
    return Chunk("IHDR", data);
}

// An 8-bit PNG of the given colour type; rows are listed top first, as the file stores them,
// each with its channel bytes (no filter byte). Interlaced files are laid out in the seven
// passes of Adam7.
inline std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint8_t colorType,
                                const std::vector<std::vector<uint8_t>>& rowsTopFirst,
                                const std::vector<std::vector<uint8_t>>& chunksBeforeIdat = {},
                                bool interlaced = false) {
    std::vector<uint8_t> raw;
    if (!interlaced) {
        for (const auto& row : rowsTopFirst) {
            raw.push_back(0);
            raw.insert(raw.end(), row.begin(), row.end());
        }
    } else {
        const int channels[] = {1, 0, 3, 1, 2, 0, 4};
        const size_t pixelBytes = static_cast<size_t>(channels[colorType]);
        const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& pass : passes) {
            uint32_t x0 = pass[0], y0 = pass[1], dx = pass[2], dy = pass[3];
            if (x0 >= width || y0 >= height)
                continue; // an empty pass has no rows at all
            for (uint32_t y = y0; y < height; y += dy) {
                raw.push_back(0);
                for (uint32_t x = x0; x < width; x += dx) {
                    auto at = rowsTopFirst[y].begin() + static_cast<ptrdiff_t>(x * pixelBytes);
                    raw.insert(raw.end(), at, at + static_cast<ptrdiff_t>(pixelBytes));
                }
            }
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto append = [&](const std::vector<uint8_t>& chunk) {
        out.insert(out.end(), chunk.begin(), chunk.end());
    };
    append(Ihdr(width, height, colorType, 8, interlaced));
    for (const auto& chunk : chunksBeforeIdat)
        append(chunk);
    append(Chunk("IDAT", packed));
    append(Chunk("IEND", {}));
    return out;
}

// A baseline JPEG of RGB pixels listed top first.
inline std::vector<uint8_t> Jpeg(int width, int height, const std::vector<uint8_t>& rgbTopFirst,
                                 int quality = 95) {
    tjhandle tj = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, rgbTopFirst.data(), width, 0, height, TJPF_RGB, &buffer, &size, TJSAMP_444, quality, 0);
    std::vector<uint8_t> out(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(tj);
    return out;
}

} // namespace ImageBytes
