#include "coloring/FillColorUtil.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <system_error>
#include <thread>

#include "coloring/ScanlineAlgorithm.h"
#include "coloring/ScanlineAlgorithmv2.h"

ScanLineResult FillColorUtil::lastResult;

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

void PaintRange(const ScanLineParam* spans, size_t from, size_t to, Texture2D& texture, Color32 color,
                int widen) {
    int width = texture.width();
    int height = texture.height();
    for (size_t i = from; i < to; ++i) {
        const ScanLineParam& span = spans[i];
        if (span.row < 0 || span.row >= height) {
            continue;
        }
        int first = std::max(0, span.minColumn - widen);
        int last = std::min(span.maxColumn + widen, width - 1);
        if (first <= last) {
            FillRow(texture.Row(span.row) + first, last - first + 1, color);
        }
    }
}

// Paints the spans of a large fill on a second core while the fill is still finding the rest, so a
// tap costs little more than its fill. Only this thread writes pixels while a job runs; the filling
// thread waits for it before it returns. Small fills never wake it.
class BackgroundPainter final : public SpanWatcher {
public:
    static BackgroundPainter& Get() {
        static BackgroundPainter painter;
        return painter;
    }
    bool Usable() const { return worker.joinable(); }

    void Begin(Texture2D& texture_, Color32 color_, int widen_) {
        texture = &texture_;
        color = color_;
        widen = widen_;
        started = false;
        published.store(0, std::memory_order_relaxed);
        painted.store(0, std::memory_order_relaxed);
        finished.store(false, std::memory_order_relaxed);
    }
    void Published(const ScanLineParam* spans, size_t count) override {
        data.store(spans, std::memory_order_relaxed);
        published.store(count, std::memory_order_release);
        if (!started) {
            started = true;
            job.fetch_add(1, std::memory_order_release);
            job.notify_one();
        }
    }
    void BeforeMove() override {
        if (started) {
            size_t target = published.load(std::memory_order_relaxed);
            Spin([&] { return painted.load(std::memory_order_acquire) >= target; });
        }
    }
    // After the fill: true when the worker has painted every span, false when it never started and
    // the caller paints.
    bool Finish(const ScanLineResult& result) {
        if (!started) {
            return false;
        }
        Published(result.Spans().data(), result.Spans().size());
        finished.store(true, std::memory_order_release);
        uint32_t mine = job.load(std::memory_order_relaxed);
        Spin([&] { return done.load(std::memory_order_acquire) == mine; });
        return true;
    }

private:
    BackgroundPainter() {
        if (std::thread::hardware_concurrency() < 2) {
            return;
        }
        try {
            worker = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // no second thread: fills paint on their own
        }
    }
    ~BackgroundPainter() {
        if (worker.joinable()) {
            stop.store(true, std::memory_order_relaxed);
            job.fetch_add(1, std::memory_order_release);
            job.notify_one();
            worker.join();
        }
    }
    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    template <class Ready> static void Spin(Ready ready) {
        for (int i = 0; !ready(); ++i) {
            if (i % 64 == 63) {
                std::this_thread::yield();
            }
        }
    }
    void Run() {
        uint32_t seen = 0;
        while (true) {
            // Taps come in bursts (and waking a sleeping core takes long), so stay awake a moment first.
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (job.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until) {
                Pause();
            }
            job.wait(seen, std::memory_order_acquire);
            seen = job.load(std::memory_order_acquire);
            if (stop.load(std::memory_order_relaxed)) {
                return;
            }
            size_t from = 0;
            while (true) {
                size_t count = published.load(std::memory_order_acquire);
                if (count > from) {
                    PaintRange(data.load(std::memory_order_relaxed), from, count, *texture, color, widen);
                    from = count;
                    painted.store(from, std::memory_order_release);
                } else if (finished.load(std::memory_order_acquire) &&
                           published.load(std::memory_order_acquire) == from) {
                    break;
                } else {
                    Pause();
                }
            }
            done.store(seen, std::memory_order_release);
        }
    }

    std::thread worker;
    std::atomic<uint32_t> job{0};
    std::atomic<uint32_t> done{0};
    std::atomic<bool> stop{false};
    std::atomic<const ScanLineParam*> data{nullptr};
    std::atomic<size_t> published{0};
    std::atomic<size_t> painted{0};
    std::atomic<bool> finished{false};
    bool started = false; // touched by the filling thread only
    Texture2D* texture = nullptr;
    Color32 color;
    int widen = 0;
};

} // namespace

void FillColorUtil::PaintSpans(const ScanLineResult& result, Texture2D& texture, Color32 color, int widen) {
    if (result.empty()) {
        return;
    }
    PaintRange(result.Spans().data(), 0, result.Spans().size(), texture, color, widen);
    // A region is connected, so every row between its lowest and highest was written.
    texture.MarkRowsChanged(result.MinRow(), result.MaxRow());
}

int FillColorUtil::BatchFillColorExpandWidth(const WallSet& walls, Texture2D& fillTexture, Color targetColor,
                                             Point point) {
    Color32 color = targetColor.ToColor32();
    BackgroundPainter& painter = BackgroundPainter::Get();
    if (!painter.Usable()) {
        ScanlineAlgorithm::ScanLineColorRegion(walls, point, fillTexture.width(), lastResult);
        PaintSpans(lastResult, fillTexture, color, 1);
        return lastResult.RowCount();
    }
    painter.Begin(fillTexture, color, 1);
    lastResult.SetWatcher(&painter);
    bool paintedAll = false;
    try {
        ScanlineAlgorithm::ScanLineColorRegion(walls, point, fillTexture.width(), lastResult);
    } catch (...) {
        lastResult.SetWatcher(nullptr);
        painter.Finish(lastResult); // the worker must be idle before anything else touches the texture
        throw;
    }
    lastResult.SetWatcher(nullptr);
    paintedAll = painter.Finish(lastResult);
    if (!paintedAll) {
        PaintSpans(lastResult, fillTexture, color, 1);
    } else if (!lastResult.empty()) {
        fillTexture.MarkRowsChanged(lastResult.MinRow(), lastResult.MaxRow());
    }
    return lastResult.RowCount();
}

int FillColorUtil::FillColorExpandWidth(const WallSet& walls, Texture2D& fillTexture, Color targetColor,
                                        Point point) {
    int rows = BatchFillColorExpandWidth(walls, fillTexture, targetColor, point);
    fillTexture.Apply();
    return rows;
}

void FillColorUtil::BatchScanlineColorRegion(const Texture2D& sourceTexture, Texture2D& targetTexture,
                                             Point point, Color color) {
    ScanlineAlgorithmv2::ScanLineColorRegion(sourceTexture, point, color.ToColor32(), lastResult);
    PaintSpans(lastResult, targetTexture, Color32(0, 0, 0, 255), 0);
}
