/*
 * Counts heap allocations by standing in for malloc, calloc, realloc and the global operator new,
 * each of which bumps a relaxed atomic counter before handing on. One new passes through counted()
 * into the replaced malloc, so it adds one to both cxx_allocations and malloc_calls. The SDL count
 * is raised from outside through count_sdl_allocation().
 */
#include "bench/platform/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

// glibc's own entry points: the malloc below takes the place of the
// library's for every caller in the process and hands on to these.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {

std::atomic<uint64_t> cxx_allocations{0};
std::atomic<uint64_t> sdl_allocations{0};
std::atomic<uint64_t> malloc_calls{0};

void* counted(std::size_t size) {
  cxx_allocations.fetch_add(1, std::memory_order_relaxed);
  // A request for 0 bytes becomes 1, since malloc(0) may return null, which would be taken here
  // for exhausted memory and throw.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
  malloc_calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
  malloc_calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size) {
  malloc_calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(pointer, size);
}

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

HeapCounts heap_counts() {
  // Three separate loads: allocations by other threads in between can leave the figures slightly
  // out of step.
  return {cxx_allocations.load(std::memory_order_relaxed), sdl_allocations.load(std::memory_order_relaxed),
          malloc_calls.load(std::memory_order_relaxed)};
}

void count_sdl_allocation() { sdl_allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace bench
