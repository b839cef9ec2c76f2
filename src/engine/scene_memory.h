#pragma once
// Where scene objects and their components live.
//
// They are made in runs (a farm's fifty objects, a flying slime with its two
// components) and read together every frame, while the game makes strings,
// lists and callbacks between them. Here they are cut one after another from
// large blocks of their own, and a freed one waits on the list of its size
// for the next of that size: a slime made and destroyed every frame takes
// the bytes the last one left. Blocks are kept for the life of the process.
// Like the rest of the engine, it belongs to the game's thread.

#include <cstddef>

namespace slime::scene_memory {

// `size` bytes, aligned as operator new aligns them.
void* Allocate(std::size_t size);
// Gives back what Allocate(size) handed out, with the same size.
void Free(void* at, std::size_t size) noexcept;

}  // namespace slime::scene_memory
