#include "engine/routine.h"

#include <new>
#include <vector>

#include "engine/poison.h"

namespace slime {

namespace {

// Routine frames of up to kClasses * kStep bytes, in steps of kStep, go back
// to a free list of their size when they end and are handed out again from
// there; larger ones come from the heap each time. The lists only grow, to
// the most frames of a size alive at once. Like the rest of the engine they
// belong to the game's thread. A frame on a list is poisoned for the address
// sanitizer, so a use after the routine ended is still caught.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 16;

// Never torn down: a routine may still end while the process exits.
std::vector<void*>* FreeLists() {
    static auto* lists = new std::vector<void*>[kClasses];
    return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    std::vector<void*>& kept = FreeLists()[c - 1];
    if (kept.empty()) return ::operator new(c * kStep);
    void* frame = kept.back();
    kept.pop_back();
    SLIME_UNPOISON(frame, c * kStep);
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator delete(frame);
    std::vector<void*>& kept = FreeLists()[c - 1];
    try {
        kept.push_back(frame);
    } catch (...) {  // no room to keep it: back to the heap
        return ::operator delete(frame);
    }
    SLIME_POISON(frame, c * kStep);
}

}  // namespace slime
