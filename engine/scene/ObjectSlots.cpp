#include "engine/scene/ObjectSlots.h"

#include <cassert>

ObjectSlots::Key ObjectSlots::Acquire(void* object) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object = object;
    return {index, slot.generation};
}

void ObjectSlots::Release(Key key) {
    assert(Resolve(key) && "releasing a slot that is not live");
    Slot& slot = slots[key.index];
    slot.object = nullptr;
    // The generation moves on now, not at reuse, so every key to the old object reads as gone at
    // once. It skips 0 on wrap-around: a default key must never match.
    if (++slot.generation == 0)
        slot.generation = 1;
    freeSlots.push_back(key.index);
}
