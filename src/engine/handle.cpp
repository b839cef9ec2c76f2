#include "engine/handle.h"

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace slime::detail {

namespace {

// Free cells are chained through their own bytes; cells come in blocks that
// are kept for the life of the process and reused.
union Slot {
    AliveCell cell;
    Slot* next;
};
static_assert(sizeof(Slot) == 8);

constexpr size_t kSlotsPerBlock = 4096;

struct SlotPool {
    Slot* free = nullptr;
    std::vector<std::unique_ptr<Slot[]>> blocks;

    Slot* Take() {
        if (!free) {
            blocks.push_back(std::make_unique_for_overwrite<Slot[]>(kSlotsPerBlock));
            Slot* block = blocks.back().get();
            for (size_t i = kSlotsPerBlock; i-- > 0;) {
                block[i].next = free;
                free = &block[i];
            }
        }
        Slot* slot = free;
        free = slot->next;
        return slot;
    }
    void Give(Slot* slot) {
        slot->next = free;
        free = slot;
    }
};

SlotPool& Pool() {
    static SlotPool* pool = new SlotPool;  // never torn down: tokens may die during exit
    return *pool;
}

}  // namespace

AliveCell* NewAliveCell() { return &Pool().Take()->cell; }

void FreeAliveCell(AliveCell* cell) { Pool().Give(reinterpret_cast<Slot*>(cell)); }

}  // namespace slime::detail
