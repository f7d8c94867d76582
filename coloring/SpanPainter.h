// Paints a fill's spans into a texture. A large fill shares the painting with up to three more cores
// while it is still finding spans, so a tap on a big region costs little more than its fill; small
// fills never wake the helpers. The filling thread paints whatever the helpers have not taken, so a
// helper that is slow to wake (or missing) only makes the tap as slow as painting on one thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "coloring/ScanLineResult.h"
#include "engine/core/Color32.h"
#include "engine/graphics/Texture2D.h"

class SpanPainter final : public SpanWatcher {
public:
    // Spans are handed out in pieces of this many, to the helpers and to the filling thread alike.
    static constexpr size_t CHUNK = 128;

    // Helper threads at most. One paints about as fast as a large fill finds spans, when its core
    // is not busy elsewhere; with three the backlog left at the fill's end stays small.
    static constexpr size_t MAX_HELPERS = 3;

    // The process's painter; its helper threads start on first use when there are more cores.
    static SpanPainter& Get();

    // Writes spans [from, to) widened by `widen` pixels on either side, clipped to the texture, one
    // block write per span. Marks nothing.
    static void PaintRange(const ScanLineParam* spans, size_t from, size_t to, Texture2D& texture, Color32 color,
                           int widen);

    // Starts a job: the spans the watched result publishes are painted with these settings.
    void Begin(Texture2D& texture, Color32 color, int widen);
    // After the fill: paints every span of the result not painted yet and returns once all are.
    void Finish(const ScanLineResult& result);
    // After a failed fill: stops handing out spans and returns once no helper writes any more.
    void Abandon();

    void Published(const ScanLineParam* spans, size_t count) override;
    void BeforeMove() override;

    SpanPainter(const SpanPainter&) = delete;
    SpanPainter& operator=(const SpanPainter&) = delete;

private:
    SpanPainter();
    ~SpanPainter();

    void Run(size_t index);
    // Takes the next piece of the published spans; false when none is left right now.
    bool Claim(size_t& from, size_t& to);
    // Paints pieces on the calling thread until none is left, then waits for the helpers' last ones.
    void PaintPublished();

    std::vector<std::thread> helpers;
    bool helping = false; // the helpers were woken for the current job (filling thread only)
    Texture2D* texture = nullptr;
    Color32 color;
    int widen = 0;

    // Each counter on its own cache line: all threads poll them while they work.
    struct alignas(64) Idle {
        std::atomic<uint32_t> job{0}; // the last job this helper has left
    };
    alignas(64) std::atomic<uint32_t> job{0}; // bumped to wake the helpers for a job
    std::array<Idle, MAX_HELPERS> idle;
    alignas(64) std::atomic<const ScanLineParam*> spans{nullptr};
    std::atomic<size_t> published{0};
    alignas(64) std::atomic<size_t> claimed{0};
    alignas(64) std::atomic<size_t> painted{0};
    alignas(64) std::atomic<bool> finished{false};
    std::atomic<bool> stop{false};
};
