// Where the coloring scene stands, as one value: what Escape does, whether Back or Done may start, and
// what the automation waits for all read this instead of a handful of flags that had to agree.
#pragma once

enum class ColoringPhase {
    Loading,     // fetching and decoding the picture; a retry after a failure comes back here
    LoadFailed,  // the error dialog is up; Retry or Back
    Playing,     // the picture takes taps
    Ending,      // Done was pressed: input goes, the work is stored, the picture recenters
    FinishShown, // the finish panel is up: Save, Share, Next, Restart, replay
    Leaving,     // the curtain is coming down for a scene change (a failed store returns to Playing)
};
