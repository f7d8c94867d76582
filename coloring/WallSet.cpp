#include "coloring/WallSet.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include <libdeflate.h>

#include "coloring/WallMapParser.h"
#include "coloring/WallSetBuilder.h"
#include "engine/storage/File.h"
#include "engine/storage/Gzip.h"

WallSet::WallSet(int size_) : size(size_), words((size_ + 63) / 64) {
    assert(size_ > 0 && "WallSet needs a positive picture size");
    open.assign(static_cast<size_t>(size) * words, 0);
    present.assign(static_cast<size_t>(size), 0);
}

bool WallSet::IsWall(int row, int column) const {
    return HasRow(row) && column >= 0 && column < size && !IsOpen(row, column);
}

bool WallSet::IsOpen(int row, int column) const {
    if (row < 0 || row >= size || column < 0 || column >= size) {
        return false;
    }
    return (OpenBits(row)[column >> 6] >> (column & 63)) & 1;
}

void WallSet::AddRow(int row) {
    if (row < 0 || row >= size || present[row]) {
        return;
    }
    present[row] = 1;
    ++rowCount;
    uint64_t* bits = open.data() + static_cast<size_t>(row) * words;
    std::fill(bits, bits + words, ~uint64_t{0});
    if (size % 64 != 0) {
        bits[words - 1] = (uint64_t{1} << (size % 64)) - 1;
    }
}

void WallSet::AddWall(int row, int column) {
    if (row < 0 || row >= size || column < 0 || column >= size) {
        return;
    }
    AddRow(row);
    open[static_cast<size_t>(row) * words + (column >> 6)] &= ~(uint64_t{1} << (column & 63));
}

void WallSet::Clear() {
    std::fill(open.begin(), open.end(), 0);
    std::fill(present.begin(), present.end(), 0);
    rowCount = 0;
}

Result<WallSet> WallSet::Build(const Walls& walls, WallRows mode, int size) {
    WallSetBuilder builder(size, mode);
    for (const Wall& wall : walls.walls) {
        if (auto s = builder.BeginRow(wall.row); !s) {
            return Error{s.error()};
        }
        for (int column : wall.columns) {
            builder.AddColumn(column);
        }
    }
    return builder.Finish();
}

size_t WallSet::MaxWallMapText(int size) {
    // "2047," per column and {"row":N,"columns":[...]} per row, doubled for white space.
    size_t side = static_cast<size_t>(std::max(size, 1));
    return side * (side * 6 + 64) * 2 + 4096;
}

Result<WallSet> WallSet::ParseWallMap(std::string_view json, WallRows mode, int size) {
    if (auto fast = WallMapParser::TryParse(json, mode, size)) {
        return std::move(*fast);
    }
    if (json.size() > MAX_GENERAL_PATH_TEXT) {
        return Error{"wall map: " + std::to_string(json.size()) + " bytes in a form only small maps may take"};
    }
    auto walls = Walls::FromJson(json);
    if (!walls) {
        return Error{walls.error()};
    }
    return Build(walls.value(), mode, size);
}

namespace {
// The gzip trailer's length field makes one exact allocation possible; when it lies (several
// members, or over 4 GiB) the stream goes through zlib instead.
Result<std::string> Gunzip(const uint8_t* data, size_t length, size_t maxOutput) {
    if (length < 18 || data[0] != 0x1f || data[1] != 0x8b) {
        return Error{"wall map: not a gzip stream"};
    }
    size_t expected = static_cast<size_t>(data[length - 4]) | static_cast<size_t>(data[length - 3]) << 8 |
                      static_cast<size_t>(data[length - 2]) << 16 |
                      static_cast<size_t>(data[length - 1]) << 24;
    if (expected <= maxOutput) {
        std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
            libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
        if (decompressor) {
            std::string out;
            out.resize(expected);
            size_t actual = 0;
            auto rc =
                libdeflate_gzip_decompress(decompressor.get(), data, length, out.data(), expected, &actual);
            if (rc == LIBDEFLATE_SUCCESS && actual == expected) {
                return out;
            }
            if (rc == LIBDEFLATE_BAD_DATA) {
                return Error{"wall map: corrupt gzip stream"};
            }
        }
    }
    try {
        return Util::ReadCompressBuffer(data, length, maxOutput);
    } catch (const IOException& e) {
        return Error{std::string("wall map: ") + e.what()};
    }
}
} // namespace

Result<WallSet> WallSet::LoadWallMapBuffer(const uint8_t* data, size_t length, WallRows mode, int size) {
    auto text = Gunzip(data, length, MaxWallMapText(size));
    if (!text) {
        return Error{text.error()};
    }
    return ParseWallMap(text.value(), mode, size);
}

Result<WallSet> WallSet::LoadWallMap(const std::string& filePath, WallRows mode, int size) {
    std::vector<uint8_t> bytes;
    try {
        bytes = File::ReadAllBytes(filePath, MAX_WALL_MAP_BYTES);
    } catch (const IOException& e) {
        return Error{e.what()};
    }
    return LoadWallMapBuffer(bytes.data(), bytes.size(), mode, size);
}
