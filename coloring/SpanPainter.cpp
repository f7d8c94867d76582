#include "coloring/SpanPainter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

// One block write per span. wmemset stores 4-byte units with the C library's vector code, several
// times faster than a loop over 4-byte structs.
void FillRow(Color32* pixels, int count, Color32 color) {
    if constexpr (sizeof(wchar_t) == sizeof(Color32)) {
        uint32_t packed = color.Packed();
        wchar_t unit;
        std::memcpy(&unit, &packed, sizeof unit);
        std::wmemset(reinterpret_cast<wchar_t*>(pixels), unit, static_cast<size_t>(count));
    } else {
        std::fill_n(pixels, count, color);
    }
}

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits on another thread that is about to finish a short piece of work; yields now and then in
// case that thread shares this core.
template <class Ready> void WaitFor(Ready ready) {
    for (unsigned i = 1; !ready(); ++i) {
        if (i % 64 == 0) {
            std::this_thread::yield();
        } else {
            Pause();
        }
    }
}

// Removes the lines of [begin, end) from every cache once a helper has read them. The filling
// thread rewrites this storage on its next fill, and each line still held by a helper's core
// would first have to be taken back from it: that made large fills up to twice as slow.
void DropFromCaches(const void* begin, const void* end) {
#if defined(__x86_64__) || defined(__i386__)
    auto line = reinterpret_cast<uintptr_t>(begin) & ~uintptr_t{63};
    for (; line < reinterpret_cast<uintptr_t>(end); line += 64) {
        __builtin_ia32_clflush(reinterpret_cast<const void*>(line));
    }
#else
    (void)begin;
    (void)end;
#endif
}

// The processors this process may run on: a helper on a shared one only takes time from the fill.
unsigned UsableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

SpanPainter& SpanPainter::Get() {
    static SpanPainter painter;
    return painter;
}

SpanPainter::SpanPainter() {
    unsigned processors = UsableProcessors();
    size_t wanted = processors > 1 ? std::min<size_t>(MAX_HELPERS, processors - 1) : 0;
    try {
        helpers.reserve(wanted);
        for (size_t i = 0; i < wanted; ++i) {
            helpers.emplace_back([this, i] { Run(i); });
        }
    } catch (const std::system_error&) {
        // fewer threads: the filling thread paints more itself
    }
}

SpanPainter::~SpanPainter() {
    if (!helpers.empty()) {
        stop.store(true, std::memory_order_release);
        job.fetch_add(1, std::memory_order_release);
        job.notify_all();
        for (std::thread& helper : helpers) {
            helper.join();
        }
    }
}

void SpanPainter::PaintRange(const ScanLineParam* spans, size_t from, size_t to, Texture2D& texture,
                             Color32 color, int widen) {
    // Read once: after each block write the compiler would otherwise load them again.
    const int width = texture.width();
    const int height = texture.height();
    Color32* const pixels = texture.Data();
    for (size_t i = from; i < to; ++i) {
        const ScanLineParam& span = spans[i];
        if (span.row < 0 || span.row >= height) {
            continue;
        }
        int first = std::max(0, span.minColumn - widen);
        int last = std::min(span.maxColumn + widen, width - 1);
        if (first <= last) {
            FillRow(pixels + static_cast<size_t>(span.row) * width + first, last - first + 1, color);
        }
    }
}

void SpanPainter::Begin(Texture2D& texture_, Color32 color_, int widen_) {
    if (helping) {
        // A helper may still be on its way out of the last job; it must not see the reset.
        uint32_t last = job.load(std::memory_order_relaxed);
        for (size_t i = 0; i < helpers.size(); ++i) {
            WaitFor([&] { return idle[i].job.load(std::memory_order_acquire) == last; });
        }
        helping = false;
    }
    texture = &texture_;
    color = color_;
    widen = widen_;
    spans.store(nullptr, std::memory_order_relaxed);
    published.store(0, std::memory_order_relaxed);
    claimed.store(0, std::memory_order_relaxed);
    painted.store(0, std::memory_order_relaxed);
    finished.store(false, std::memory_order_relaxed);
}

void SpanPainter::Published(const ScanLineParam* spans_, size_t count) {
    spans.store(spans_, std::memory_order_relaxed);
    published.store(count, std::memory_order_release);
    if (!helping && !helpers.empty()) {
        helping = true;
        job.fetch_add(1, std::memory_order_release); // also publishes the job's settings
        job.notify_all();
    }
}

void SpanPainter::BeforeMove() {
    PaintPublished();
}

void SpanPainter::Finish(const ScanLineResult& result) {
    // The last spans go out without waking the helpers: a small fill is painted here alone.
    spans.store(result.Spans().data(), std::memory_order_relaxed);
    published.store(result.Spans().size(), std::memory_order_release);
    PaintPublished();
    finished.store(true, std::memory_order_release);
}

void SpanPainter::Abandon() {
    size_t handedOut = claimed.exchange(std::numeric_limits<size_t>::max(), std::memory_order_acq_rel);
    WaitFor([&] { return painted.load(std::memory_order_acquire) >= handedOut; });
    finished.store(true, std::memory_order_release);
}

bool SpanPainter::Claim(size_t& from, size_t& to) {
    size_t next = claimed.load(std::memory_order_relaxed);
    while (true) {
        size_t available = published.load(std::memory_order_acquire);
        if (next >= available) {
            return false;
        }
        size_t end = next + std::min(CHUNK, available - next);
        if (claimed.compare_exchange_weak(next, end, std::memory_order_acq_rel, std::memory_order_relaxed)) {
            from = next;
            to = end;
            return true;
        }
    }
}

void SpanPainter::PaintPublished() {
    size_t from = 0;
    size_t to = 0;
    while (Claim(from, to)) {
        PaintRange(spans.load(std::memory_order_relaxed), from, to, *texture, color, widen);
        painted.fetch_add(to - from, std::memory_order_release);
    }
    size_t target = published.load(std::memory_order_relaxed);
    WaitFor([&] { return painted.load(std::memory_order_acquire) >= target; });
}

void SpanPainter::Run(size_t index) {
    uint32_t seen = 0;
    while (true) {
        job.wait(seen, std::memory_order_acquire);
        seen = job.load(std::memory_order_acquire);
        if (stop.load(std::memory_order_acquire)) {
            return;
        }
        // Spin while the fill runs: it publishes a new piece every few microseconds. Yield now and
        // then, in case the filling thread waits for this core.
        for (unsigned spins = 1;; ++spins) {
            size_t from = 0;
            size_t to = 0;
            if (Claim(from, to)) {
                const ScanLineParam* list = spans.load(std::memory_order_relaxed);
                PaintRange(list, from, to, *texture, color, widen);
                DropFromCaches(list + from, list + to); // before the storage may move or go
                painted.fetch_add(to - from, std::memory_order_release);
            } else if (finished.load(std::memory_order_acquire)) {
                break;
            } else if (spins % 64 == 0) {
                std::this_thread::yield();
            } else {
                Pause();
            }
        }
        idle[index].job.store(seen, std::memory_order_release);
    }
}
