// A count of jobs in progress ("saving", "sharing") that nobody counts by hand: each job holds a
// Guard for as long as it runs, in a routine's frame or on the stack, and the count drops when the
// guard goes, however the job ends (returns, throws, is stopped, or its owner is destroyed).
// A guard that outlives its counter does nothing.
#pragma once

#include <memory>
#include <utility>

class BusyCounter {
public:
    class [[nodiscard]] Guard {
    public:
        Guard() = default;
        Guard(Guard&& other) noexcept : count(std::exchange(other.count, {})) {}
        Guard& operator=(Guard&& other) noexcept {
            if (this != &other) {
                Release();
                count = std::exchange(other.count, {});
            }
            return *this;
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() { Release(); }

        // Ends this job's share of the count early; later calls do nothing.
        void Release() {
            if (auto c = count.lock()) {
                --*c;
            }
            count.reset();
        }

    private:
        friend class BusyCounter;
        explicit Guard(const std::shared_ptr<int>& c) : count(c) { ++*c; }
        std::weak_ptr<int> count;
    };

    BusyCounter() = default;
    BusyCounter(const BusyCounter&) = delete;
    BusyCounter& operator=(const BusyCounter&) = delete;

    Guard Hold() { return Guard(count); }
    bool IsBusy() const { return *count > 0; }
    int Count() const { return *count; }

private:
    std::shared_ptr<int> count = std::make_shared<int>(0);
};
