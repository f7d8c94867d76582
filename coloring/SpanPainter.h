// Paints a fill's spans into a texture. A large fill shares the painting with a second core while it
// is still finding spans, so a tap on a big region costs little more than its fill; small fills never
// wake the helper. The filling thread paints whatever the helper has not taken, so a helper that is
// slow to wake (or missing) only makes the tap as slow as painting on one thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

#include "coloring/ScanLineResult.h"
#include "engine/core/Color32.h"
#include "engine/graphics/Texture2D.h"

class SpanPainter final : public SpanWatcher {
public:
    // Spans are handed out in pieces of this many, to the helper and to the filling thread alike.
    static constexpr size_t CHUNK = 128;

    // The process's painter; its helper thread starts on first use when there is a second core.
    static SpanPainter& Get();

    // Writes spans [from, to) widened by `widen` pixels on either side, clipped to the texture, one
    // block write per span. Marks nothing.
    static void PaintRange(const ScanLineParam* spans, size_t from, size_t to, Texture2D& texture, Color32 color,
                           int widen);

    // Starts a job: the spans the watched result publishes are painted with these settings.
    void Begin(Texture2D& texture, Color32 color, int widen);
    // After the fill: paints every span of the result not painted yet and returns once all are.
    void Finish(const ScanLineResult& result);
    // After a failed fill: stops handing out spans and returns once the helper no longer writes.
    void Abandon();

    void Published(const ScanLineParam* spans, size_t count) override;
    void BeforeMove() override;

    SpanPainter(const SpanPainter&) = delete;
    SpanPainter& operator=(const SpanPainter&) = delete;

private:
    SpanPainter();
    ~SpanPainter();

    void Run();
    // Takes the next piece of the published spans; false when none is left right now.
    bool Claim(size_t& from, size_t& to);
    // Paints pieces on the calling thread until none is left, then waits for the helper's last one.
    void PaintPublished();

    std::thread helper;
    bool helping = false; // the helper was woken for the current job (filling thread only)
    Texture2D* texture = nullptr;
    Color32 color;
    int widen = 0;

    // Each counter on its own cache line: both threads poll them while they work.
    alignas(64) std::atomic<uint32_t> job{0};  // bumped to wake the helper for a job
    alignas(64) std::atomic<uint32_t> idle{0}; // the last job the helper has left
    alignas(64) std::atomic<const ScanLineParam*> spans{nullptr};
    std::atomic<size_t> published{0};
    alignas(64) std::atomic<size_t> claimed{0};
    alignas(64) std::atomic<size_t> painted{0};
    alignas(64) std::atomic<bool> finished{false};
    std::atomic<bool> stop{false};
};
