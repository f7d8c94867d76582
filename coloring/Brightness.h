// Perceived brightness of an 8-bit color, the rule that picks black or white for a number drawn
// on it. Computed in single precision exactly in the order written, so that colors near the
// threshold (the grey 186) land on the same side everywhere.
#pragma once

#include "engine/core/Color32.h"

struct Brightness {
    // Above this a color counts as light.
    static constexpr int LIGHT_ABOVE = 185;

    // (0.299 R + 0.587 G) + 0.114 B, each product and sum rounded to float, truncated to an int.
    static int Of(Color32 color);
    static bool IsLight(Color32 color) { return Of(color) > LIGHT_ABOVE; }
};
