// Worker threads that share the bands of a job with the calling thread. Bands are handed out one
// at a time, so a worker the system schedules late only delays its own band; the caller waits for
// the bands to be done, not for the workers, and a worker waking after the end finds nothing left.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class BandWorkers {
public:
    // At most this many threads share a job, the caller's included.
    static constexpr int MAX_THREADS = 8;

    // The process's workers, started on first use.
    static BandWorkers& Instance();

    int ThreadCount() const { return static_cast<int>(threads.size()) + 1; }
    // Runs band(0) .. band(bandCount - 1) on the workers and this thread; returns when all are done.
    void Run(int bandCount, std::function<void(int)> band);

    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;
    ~BandWorkers();

private:
    struct Job {
        std::function<void(int)> band;
        int count = 0;
        std::atomic<int> next{0};
        std::atomic<int> finished{0};
    };

    BandWorkers();
    void Work(Job& job);
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::shared_ptr<Job> current;
    uint64_t generation = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};
