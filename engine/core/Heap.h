// How the program's heap hands memory back to the system. Pictures and their copies come and go in
// picture-sized blocks; left to the allocator's defaults they stay resident as free holes between
// smaller blocks, and the resident size climbs with every picture opened.
#pragma once

#include <cstddef>

class Heap {
public:
    Heap() = delete;

    // Blocks this large or larger are mapped on their own and go back to the system when freed:
    // below a picture (2048 x 2048 pixels, 16 MiB), above a full-HD frame (8 MiB), whose temporary
    // images the software renderer makes on every draw and reuses from the heap.
    static constexpr size_t OWN_MAPPING_BYTES = size_t{12} << 20;
    // Worker threads share one arena besides the main thread's: each arena of its own would keep
    // its own free memory resident.
    static constexpr int ARENAS = 2;

    // Sets the allocator up; called once at start, before any thread starts.
    static void Configure();
    // Asks for the free memory to go back to the system at the next ReleaseIfAsked (after a scene
    // change, once the renderer has dropped the old scene's copies). Any thread.
    static void AskRelease();
    // Gives the heap's free pages back to the system when asked since the last call.
    static void ReleaseIfAsked();

    struct Stats {
        size_t inUse = 0;         // bytes handed out
        size_t freeHeld = 0;      // free bytes the heap still holds
        size_t mapped = 0;        // bytes in blocks mapped on their own
        double lastReleaseMs = 0; // how long the last ReleaseIfAsked took
    };
    static Stats Read();
};
