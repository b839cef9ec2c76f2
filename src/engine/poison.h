#pragma once
// Marks memory kept on a free list as poisoned for the address sanitizer, so
// that a use after its owner ended is still caught; nothing in other builds.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SLIME_POISON(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#define SLIME_UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION(at, size)
#else
#define SLIME_POISON(at, size) ((void)(at), (void)(size))
#define SLIME_UNPOISON(at, size) ((void)(at), (void)(size))
#endif
