#include "engine/graphics/BandWorkers.h"

#include <algorithm>

BandWorkers& BandWorkers::Instance() {
    static BandWorkers workers;
    return workers;
}

BandWorkers::BandWorkers() {
    int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int workers = std::min(hardware, MAX_THREADS) - 1;
    for (int i = 0; i < workers; ++i)
        threads.emplace_back([this] { Loop(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void BandWorkers::Run(int bandCount, std::function<void(int)> band) {
    if (bandCount <= 0)
        return;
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
    // Another thread's job may have come in meanwhile: it stays for the workers.
    if (current == job)
        current.reset();
}

void BandWorkers::Work(Job& job) {
    for (int band = job.next.fetch_add(1); band < job.count; band = job.next.fetch_add(1)) {
        job.band(band);
        if (job.finished.fetch_add(1) + 1 == job.count) {
            std::lock_guard lock(mutex);
            done.notify_all();
        }
    }
}

void BandWorkers::Loop() {
    uint64_t seen = 0;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            job = current;
        }
        if (job)
            Work(*job);
    }
}
