#include "engine/scene_memory.h"

#include <memory>
#include <new>
#include <vector>

#include "engine/poison.h"

namespace slime::scene_memory {

namespace {

// Sizes in steps of kStep up to kClasses * kStep; larger ones come from the
// heap each time. A piece on a free list is poisoned for the address
// sanitizer, so a use after its object died is still caught.
constexpr std::size_t kStep = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kClasses = 32;
constexpr std::size_t kBlock = 256 * 1024;

struct Arena {
    std::vector<void*> free[kClasses];
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* next = nullptr;  // the rest of the newest block
    std::byte* end = nullptr;

    void* Cut(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
        return ::operator new(bytes);  // each with its own red zones, so an overrun is still caught
#endif
        if (static_cast<std::size_t>(end - next) < bytes) {
            blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlock));
            next = blocks.back().get();
            end = next + kBlock;
        }
        void* piece = next;
        next += bytes;
        return piece;
    }
};

// Never torn down: objects may still die while the process exits.
Arena& TheArena() {
    static auto* arena = new Arena;
    return *arena;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Allocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    Arena& arena = TheArena();
    std::vector<void*>& kept = arena.free[c - 1];
    if (kept.empty()) return arena.Cut(c * kStep);
    void* piece = kept.back();
    kept.pop_back();
    SLIME_UNPOISON(piece, c * kStep);
    return piece;
}

void Free(void* at, std::size_t size) noexcept {
    if (!at) return;
    std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator delete(at);
    std::vector<void*>& kept = TheArena().free[c - 1];
    try {
        kept.push_back(at);
    } catch (...) {  // no room to note it: this piece is not reused
        return;
    }
    SLIME_POISON(at, c * kStep);
}

}  // namespace slime::scene_memory
