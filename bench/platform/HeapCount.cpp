#include "bench/platform/HeapCount.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> cxx_allocations{0};
std::atomic<uint64_t> sdl_allocations{0};

void* counted(std::size_t size) {
  cxx_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* SDLCALL sdl_malloc(size_t size) {
  sdl_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void* SDLCALL sdl_calloc(size_t count, size_t size) {
  sdl_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::calloc(count, size);
}
void* SDLCALL sdl_realloc(void* p, size_t size) {
  sdl_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(p, size);
}
void SDLCALL sdl_free(void* p) { std::free(p); }

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

HeapCounts heap_counts() {
  return {cxx_allocations.load(std::memory_order_relaxed), sdl_allocations.load(std::memory_order_relaxed)};
}

void install_sdl_hook() { SDL_SetMemoryFunctions(sdl_malloc, sdl_calloc, sdl_realloc, sdl_free); }

}  // namespace bench
