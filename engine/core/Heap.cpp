#include "engine/core/Heap.h"

#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
std::atomic<bool> releaseAsked{false};
} // namespace

void Heap::Configure() {
#ifdef __GLIBC__
    // A fixed threshold also stops glibc from raising it each time a mapped block is freed, which
    // would soon put every picture back on the heap.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(OWN_MAPPING_BYTES));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(OWN_MAPPING_BYTES));
    mallopt(M_ARENA_MAX, ARENAS);
#endif
}

void Heap::AskRelease() {
    releaseAsked.store(true, std::memory_order_relaxed);
}

void Heap::ReleaseIfAsked() {
    if (!releaseAsked.exchange(false, std::memory_order_relaxed))
        return;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

Heap::Stats Heap::Read() {
    Stats stats;
#ifdef __GLIBC__
    struct mallinfo2 info = mallinfo2();
    stats.inUse = info.uordblks + info.hblkhd;
    stats.freeHeld = info.fordblks;
    stats.mapped = info.hblkhd;
#endif
    return stats;
}
