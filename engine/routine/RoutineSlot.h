// One routine at a time for one job ("the load", "the save"): starting a new routine in the slot
// stops the one running there first, so its frame (and every task it awaits, every guard it
// holds) is freed before the new one runs. Takes the place of a stored id and a generation counter.
// A slot is a member of the component whose runner it uses, so it never outlives that runner.
#pragma once

#include "engine/routine/RoutineRunner.h"

class RoutineSlot {
public:
    explicit RoutineSlot(RoutineRunner& runner) : runner(runner) {}
    RoutineSlot(const RoutineSlot&) = delete;
    RoutineSlot& operator=(const RoutineSlot&) = delete;
    // The routine ends with its slot: the owner that the routine works for is going away.
    ~RoutineSlot() { Stop(); }

    // Stops what runs in the slot, then starts this routine (at once, up to its first wait).
    // A routine that restarts its own slot runs on to its next wait and is then dropped.
    void Start(Routine routine);
    void Stop();
    bool IsRunning() const { return id != 0 && runner.IsRunning(id); }

private:
    RoutineRunner& runner;
    RoutineRunner::Id id = 0;
};
