#include "menu/ThumbnailDecoder.h"

#include <exception>

#include "engine/storage/File.h"
#include "menu/RoundedCorners.h"

ThumbnailDecoder::~ThumbnailDecoder() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void ThumbnailDecoder::Submit(const std::shared_ptr<ThumbnailJob>& job) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(job);
        if (!worker.joinable()) {
            worker = std::thread([this] { Loop(); });
        }
    }
    wake.notify_one();
}

int ThumbnailDecoder::GetPendingCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(queue.size());
}

void ThumbnailDecoder::Loop() {
    for (;;) {
        std::shared_ptr<ThumbnailJob> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) {
                return;
            }
            // Newest first: after a fling the cells now on screen asked last, and the jobs of
            // items that flew past can wait.
            job = std::move(queue.back());
            queue.pop_back();
        }
        Run(*job);
    }
}

void ThumbnailDecoder::Run(ThumbnailJob& job) {
    job.decodedOn = std::this_thread::get_id();
    try {
        if (job.bytes.empty() && !job.readPath.empty()) {
            job.bytes = File::ReadAllBytes(job.readPath, File::MAX_PICTURE_BYTES);
        }
        auto decoded = ImageCodec::Decode(job.bytes.data(), job.bytes.size(), MAX_THUMBNAIL_DIMENSION);
        if (decoded) {
            job.image = std::move(decoded).value();
            if (job.cornerRadius > 0) {
                RoundedCorners::Apply(job.image, job.cornerRadius);
            }
            job.ok = true;
            if (!job.cachePath.empty()) {
                File::WriteAllBytes(job.cachePath, job.bytes);
            }
        } else {
            job.error = decoded.error();
            // A damaged cached file would fail the same way on every visit; without it the next
            // load downloads the thumbnail again.
            if (!job.readPath.empty()) {
                File::Delete(job.readPath);
            }
        }
    } catch (const std::exception& e) {
        // A cache write that fails still leaves a decoded picture to show.
        if (job.error.empty() && !job.ok) {
            job.error = e.what();
        }
    }
    job.bytes.clear();
    job.bytes.shrink_to_fit();
    job.done.store(true, std::memory_order_release);
}
