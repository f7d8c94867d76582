#include "engine/routine/RoutineSlot.h"

#include <utility>

void RoutineSlot::Start(Routine routine) {
    Stop();
    id = runner.Start(std::move(routine));
}

void RoutineSlot::Stop() {
    if (id != 0) {
        // Cleared first: freeing the frame may run code that asks this slot whether it runs.
        auto running = std::exchange(id, 0);
        runner.Stop(running);
    }
}
