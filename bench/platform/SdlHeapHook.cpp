/*
 * Hands SDL four allocator functions; the three that allocate count the call first and then use
 * the C library's heap, so sdl_free can release any of their blocks with plain free.
 */
#include <SDL.h>

#include <cstdlib>

#include "bench/platform/HeapCount.h"

namespace {

void* SDLCALL sdl_malloc(size_t size) {
  bench::count_sdl_allocation();
  return std::malloc(size);
}
void* SDLCALL sdl_calloc(size_t count, size_t size) {
  bench::count_sdl_allocation();
  return std::calloc(count, size);
}
void* SDLCALL sdl_realloc(void* p, size_t size) {
  bench::count_sdl_allocation();
  return std::realloc(p, size);
}
void SDLCALL sdl_free(void* p) { std::free(p); }

}  // namespace

namespace bench {

void install_sdl_hook() { SDL_SetMemoryFunctions(sdl_malloc, sdl_calloc, sdl_realloc, sdl_free); }

}  // namespace bench
