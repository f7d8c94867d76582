// The work entry and result span of the scanline fills, with its direction and kind enumerations.
#pragma once

#include <cstdint>

#include "engine/core/Color32.h"

// Towards which rows scanning continues: UP = row + 1, DOWN = row - 1.
enum class ScanDiretion : uint8_t { UP = 0, DOWN = 1 };
// For an entry that probes one diagonal pixel: the side the probe was made on (color-key fill only).
enum class ScanRearDirection : uint8_t { RIGHT = 0, LEFT = 1, NONE = 2 };
// SPREAD for the seed entry, LIMIT for entries found while scanning; recorded only.
enum class DiscoverType : uint8_t { SPREAD = 0, LIMIT = 1 };

struct ScanLineParam {
    ScanDiretion direction = ScanDiretion::UP;
    ScanRearDirection rearDirection = ScanRearDirection::NONE;
    DiscoverType discoverType = DiscoverType::SPREAD;
    int row = 0;         // texture row, 0 = bottom
    int startColumn = 0; // work entry: first usable column found in [minColumn, maxColumn]
    int minColumn = 0;   // work entry: range to explore; result span: first and last column, inclusive
    int maxColumn = 0;
    Color32 color; // key color of the color-key fill; stored only
};
