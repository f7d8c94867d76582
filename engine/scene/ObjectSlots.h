// The engine's table of live scene objects and components, behind the handles. A slot's
// generation moves on each time its object goes, so a handle to the old object never reaches the
// new one that takes the slot (or the old one's address).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ObjectSlots {
public:
    struct Key {
        uint32_t index = 0;
        uint32_t generation = 0; // 0 never names a live object
    };

    Key Acquire(void* object);
    void Release(Key key);
    // The object the key names, or nullptr once it is gone.
    void* Resolve(Key key) const {
        if (key.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[key.index];
        return slot.generation == key.generation ? slot.object : nullptr;
    }
    size_t LiveCount() const { return slots.size() - freeSlots.size(); }

private:
    struct Slot {
        void* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};
