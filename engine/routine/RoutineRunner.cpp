#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/core/FrameRequest.h"

RoutineRunner::~RoutineRunner() {
    // Destroying frames runs their destructors; none of them may start new routines here.
    entries.clear();
}

RoutineRunner::Id RoutineRunner::Start(Routine routine) {
    if (closed) {
        return 0;
    }
    ++busy;
    bool ended = routine.Step();
    --busy;
    if (ended) {
        return 0;
    }
    Id id = nextId++;
    FrameRequest::WakeIn(routine.SecondsUntilReady());
    entries.push_back(Entry{id, std::move(routine)});
    return id;
}

void RoutineRunner::Stop(Id id) {
    for (auto& e : entries) {
        if (e.id == id) {
            e.stopped = true;
        }
    }
    Sweep();
}

void RoutineRunner::StopAll() {
    for (auto& e : entries) {
        e.stopped = true;
    }
    Sweep();
}

void RoutineRunner::Close() {
    closed = true;
    StopAll();
}

void RoutineRunner::StepAll() {
    ++busy;
    size_t count = entries.size();
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].stopped) {
            continue;
        }
        // Stepping may append entries (a routine starting another), so index, never hold a reference.
        if (entries[i].routine.Step()) {
            entries[i].stopped = true;
        } else {
            // A frame loop that sleeps wakes for the routine's next step.
            FrameRequest::WakeIn(entries[i].routine.SecondsUntilReady());
        }
    }
    --busy;
    Sweep();
}

bool RoutineRunner::IsRunning(Id id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineRunner::Sweep() {
    if (busy > 0) {
        return;
    }
    // Move the finished ones out first: destroying a frame may call back into this runner.
    std::vector<Entry> finished;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->stopped) {
            finished.push_back(std::move(*it));
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    ++busy;
    finished.clear();
    --busy;
}
