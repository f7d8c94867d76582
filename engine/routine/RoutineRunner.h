// The routines one component has started. They are stepped once per frame and end when the
// component stops them or is destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

class RoutineRunner {
public:
    using Id = uint64_t;

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once up to its first wait; returns an id for Stop (0 if it already ended).
    Id Start(Routine routine);
    void Stop(Id id);
    void StopAll();
    // Stops everything and takes no more: a routine started later is dropped unrun (its owner is
    // going away, so nothing may run on its behalf).
    void Close();
    // Steps every routine that was running when the step began.
    void StepAll();
    bool IsRunning(Id id) const;
    size_t Count() const;

private:
    struct Entry {
        Id id;
        Routine routine;
        bool stopped = false;
    };
    void Sweep();

    std::vector<Entry> entries;
    Id nextId = 1;
    int busy = 0; // > 0 while a routine of ours runs; removal then waits for the sweep
    bool closed = false;
};
