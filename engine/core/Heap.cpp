#include "engine/core/Heap.h"

#include <atomic>
#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
std::atomic<bool> releaseAsked{false};
std::atomic<double> lastReleaseMs{0};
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
    auto start = std::chrono::steady_clock::now();
    malloc_trim(0);
    lastReleaseMs.store(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        std::memory_order_relaxed);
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
    stats.lastReleaseMs = lastReleaseMs.load(std::memory_order_relaxed);
    return stats;
}
