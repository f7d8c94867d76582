// Reads and decodes thumbnails on a worker thread, so a scrolling list never stalls on PNG or JPEG
// work. A job is awaited like a web request (`co_await job`); its pixels are handed back to the main
// thread, which alone makes textures. The newest job is decoded first.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/ImageCodec.h"

class ThumbnailJob {
public:
    // Input, set before Submit.
    std::vector<uint8_t> bytes; // the image, or empty to read readPath
    std::string readPath;       // a cached file; one that does not decode is deleted
    std::string cachePath;      // where bytes that decode are written unchanged ("" = nowhere)
    float cornerRadius = 0;     // fraction of the shorter side rounded off at each corner

    // Output, valid once IsDone().
    bool IsDone() const { return done.load(std::memory_order_acquire); }
    bool ok = false;
    DecodedImage image;
    std::string error;
    std::thread::id decodedOn; // the thread that decoded it

private:
    friend class ThumbnailDecoder;
    std::atomic<bool> done{false};
};

class ThumbnailDecoder {
public:
    // A thumbnail is shown a few hundred units wide; anything much larger is not a thumbnail.
    static constexpr int MAX_THUMBNAIL_DIMENSION = 2048; // pixels per side

    ThumbnailDecoder() = default;
    ThumbnailDecoder(const ThumbnailDecoder&) = delete;
    ThumbnailDecoder& operator=(const ThumbnailDecoder&) = delete;
    // Jobs not yet started are dropped; the one being decoded is finished first.
    ~ThumbnailDecoder();

    // The worker starts with the first job.
    void Submit(const std::shared_ptr<ThumbnailJob>& job);
    // Jobs submitted and not yet decoded.
    int GetPendingCount() const;

    // The work of one job, on whichever thread calls it.
    static void Run(ThumbnailJob& job);

private:
    void Loop();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<ThumbnailJob>> queue;
    bool stopping = false;
    std::thread worker;
};
