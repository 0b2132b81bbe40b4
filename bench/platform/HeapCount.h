#pragma once
// Counts heap allocations of the whole benchmark process: every C++ operator
// new (the program replaces the global one), every allocation SDL makes
// through its own allocator once install_sdl_hook() has run, and every call
// of malloc, calloc and realloc in the process (the program's malloc takes
// the place of the C library's for every caller: C++ and SDL, and the
// libraries that allocate on their own such as a GL driver, the font
// rasteriser and the picture decoders). Reading the counts costs nothing;
// the counters are plain atomics.
#include <cstdint>

namespace bench {

struct HeapCounts {
  uint64_t cxx = 0;     // operator new calls
  uint64_t sdl = 0;     // SDL_malloc, SDL_calloc and SDL_realloc calls
  uint64_t malloc = 0;  // malloc, calloc and realloc calls by anyone, the two above included
};

HeapCounts heap_counts();
// Routes SDL's allocator through counting wrappers of malloc; call before
// SDL allocates anything. In SdlHeapHook.cpp: only programs that link SDL
// build it.
void install_sdl_hook();
// Counts one allocation by SDL's allocator (the hook's wrappers call it).
void count_sdl_allocation();

}  // namespace bench
