#pragma once
// Counts heap allocations of the whole benchmark process: every C++ operator
// new (the program replaces the global one) and, once install_sdl_hook() has
// run, every allocation SDL makes through its own allocator. Reading the
// counts costs nothing; the counters are plain atomics.
#include <cstdint>

namespace bench {

struct HeapCounts {
  uint64_t cxx = 0;  // operator new calls
  uint64_t sdl = 0;  // SDL_malloc, SDL_calloc and SDL_realloc calls
};

HeapCounts heap_counts();
// Routes SDL's allocator through counting wrappers of malloc; call before
// SDL allocates anything.
void install_sdl_hook();

}  // namespace bench
