// The wall set of a picture: for each texture row, whether the row has an entry and which of its
// columns are walls. Kept as one bitset per row (bit set = open column) so the fill tests 64 columns
// per instruction. Only rows and columns inside the picture are kept: the fill never tests anything
// outside it, so walls outside cannot change a fill (rows outside still count for the duplicate check).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "coloring/Walls.h"
#include "engine/core/Result.h"

// Whether building adds empty entries for the rows above the first and below the last element.
enum class WallRows {
    AddMissing, // the coloring scene's form
    AsStored,   // the thumbnail redraw's form
};

class WallSet {
public:
    static constexpr int DEFAULT_IMAGE_SIZE = 2048;
    // The missing-row completion always runs up to this literal row, whatever the picture size.
    static constexpr int TOP_ROW = 2047;

    explicit WallSet(int size = DEFAULT_IMAGE_SIZE);

    // Width and height of the picture the set covers.
    int Size() const { return size; }
    int WordsPerRow() const { return words; }
    // Number of rows that have an entry.
    int RowCount() const { return rowCount; }

    bool HasRow(int row) const { return row >= 0 && row < size && present[row]; }
    // True when the row has an entry and the column is in its set.
    bool IsWall(int row, int column) const;
    // True when the row has an entry and the column is not in its set; false outside the picture.
    bool IsOpen(int row, int column) const;
    // Bit c of the row's words is set when column c is open; all zero for a row without an entry.
    // Bits at and beyond Size() are always zero.
    const uint64_t* OpenBits(int row) const { return open.data() + static_cast<size_t>(row) * words; }
    // One flag per row, nonzero when the row has an entry.
    const uint8_t* RowFlags() const { return present.data(); }

    // Gives the row an entry with no walls (if it has none yet). Rows outside the picture are ignored.
    void AddRow(int row);
    // Gives the row an entry (if needed) and puts the column in its set; outside the picture: ignored.
    void AddWall(int row, int column);
    void Clear();

    // Builds the set from a wall list in its stored order; a row that occurs twice is an error.
    static Result<WallSet> Build(const Walls& walls, WallRows mode, int size = DEFAULT_IMAGE_SIZE);
    // Parses wall map JSON ({"walls":[...]}) straight into a set, without building the record.
    static Result<WallSet> ParseWallMap(std::string_view json, WallRows mode, int size = DEFAULT_IMAGE_SIZE);
    // A wall map of every pixel of a 2048 x 2048 picture compresses to a few megabytes; the cap keeps
    // a device or a pipe from being read without end.
    static constexpr size_t MAX_WALL_MAP_BYTES = size_t{64} << 20;
    // The longest text a picture of this size can need: every column of every row once, written
    // compactly, with room for white space. Beyond it a stream is refused while it unpacks.
    static size_t MaxWallMapText(int size);
    // The general JSON path builds a document; past this length only the single-pass reader is
    // tried, so a text that reader refuses cannot make a document of gigabytes.
    static constexpr size_t MAX_GENERAL_PATH_TEXT = size_t{8} << 20;
    // Reads a gzip wall map file ("getgoogle_{0}") and builds the set.
    static Result<WallSet> LoadWallMap(const std::string& filePath, WallRows mode,
                                       int size = DEFAULT_IMAGE_SIZE);
    static Result<WallSet> LoadWallMapBuffer(const uint8_t* data, size_t length, WallRows mode,
                                             int size = DEFAULT_IMAGE_SIZE);

private:
    friend class WallSetBuilder;
    int size;
    int words;
    int rowCount = 0;
    std::vector<uint64_t> open;
    std::vector<uint8_t> present;
};
