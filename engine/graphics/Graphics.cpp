#include "engine/graphics/Graphics.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Worker threads that share the bands of a draw with the calling thread. Bands are handed out one
// at a time, so a worker the system schedules late only delays its own band; the caller waits for
// the bands to be done, not for the workers, and a worker waking after the end finds nothing left.
class BandWorkers {
public:
    static BandWorkers& Instance() {
        static BandWorkers workers;
        return workers;
    }

    int ThreadCount() const { return static_cast<int>(threads.size()) + 1; }

    void Run(int bandCount, std::function<void(int)> band) {
        auto job = std::make_shared<Job>();
        job->band = std::move(band);
        job->count = bandCount;
        {
            std::lock_guard lock(mutex);
            current = job;
            ++generation;
        }
        wake.notify_all();
        Work(*job);
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return job->finished.load() == job->count; });
        current.reset();
    }

    ~BandWorkers() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

private:
    struct Job {
        std::function<void(int)> band;
        int count = 0;
        std::atomic<int> next{0};
        std::atomic<int> finished{0};
    };

    BandWorkers() {
        int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        int workers = std::min(hardware, Graphics::MAX_THREADS) - 1;
        for (int i = 0; i < workers; ++i) {
            threads.emplace_back([this] { Loop(); });
        }
    }

    void Work(Job& job) {
        for (int band = job.next.fetch_add(1); band < job.count; band = job.next.fetch_add(1)) {
            job.band(band);
            if (job.finished.fetch_add(1) + 1 == job.count) {
                std::lock_guard lock(mutex);
                done.notify_all();
            }
        }
    }

    void Loop() {
        uint64_t seen = 0;
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || generation != seen; });
                if (stopping) {
                    return;
                }
                seen = generation;
                job = current;
            }
            if (job) {
                Work(*job);
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::shared_ptr<Job> current;
    uint64_t generation = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace

void Graphics::Blit(std::shared_ptr<const Texture2D> source, RenderTexture& target, Material& material) {
    if (source) {
        material.SetTexture("_MainTex", std::move(source));
    }
    Blit(target, static_cast<const Material&>(material));
}

void Graphics::Blit(RenderTexture& target, const Material& material) {
    assert(target.IsCreated() && "Blit into a released render texture");
    if (!material.shader()) {
        // Pooled targets hold old pixels; without a shader the result must still be empty.
        target.Clear(Color32{});
        return;
    }
    const int height = target.height();
    const long pixels = static_cast<long>(target.width()) * height;
    const bool split = pixels >= 2L * MIN_PIXELS_PER_THREAD;
    BandWorkers* workers = split ? &BandWorkers::Instance() : nullptr;
    const int bands = workers ? std::min(height, workers->ThreadCount() * BANDS_PER_THREAD) : 1;

    for (const Shader::Pass& pass : material.shader()->passes()) {
        if (bands <= 1) {
            pass(material, target, 0, height);
            continue;
        }
        workers->Run(bands, [&pass, &material, &target, height, bands](int band) {
            int begin = static_cast<int>(static_cast<long>(height) * band / bands);
            int end = static_cast<int>(static_cast<long>(height) * (band + 1) / bands);
            pass(material, target, begin, end);
        });
    }
}
