// Cost of AppManager::Save (the main record, 2740 bytes, scrambled):
//   BM_SaveToMemory        through the in-memory store (no disk I/O), with the
//                          heap allocations per save counted
//   BM_SaveAtomic/disk     real atomic saves in a temporary directory on the
//   BM_SaveAtomic/shm      normal disk (AMBRELL_BENCH_DISK_DIR, default /tmp)
//                          and on /dev/shm; 10,000 saves each, with the median
//                          and the 99th percentile of one save as counters
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/os/Files.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}

// The replaced global allocation functions below pair malloc with free; GCC
// cannot see that once they are inlined into a new-expression.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_SaveToMemory(benchmark::State& state) {
  os::MemoryFileStore store;
  os::set_files(&store);
  AppManager* app = AppManager::GetInstance();
  app->Reset();
  app->Load();
  const int64_t before = g_allocations.load();
  int64_t saves = 0;
  for (auto _ : state) {
    app->data.hands_played = static_cast<int32_t>(saves);
    app->Save();
    ++saves;
  }
  state.counters["allocs_per_save"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(saves);
  os::set_files(nullptr);
}
BENCHMARK(BM_SaveToMemory);

std::string MakeTempDir(const std::string& parent) {
  std::string pattern = parent + "/ambrell-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void SaveAtomicIn(benchmark::State& state, const std::string& parent) {
  const std::string dir = MakeTempDir(parent);
  if (dir.empty()) {
    state.SkipWithError(("cannot make a directory in " + parent).c_str());
    return;
  }
  os::set_files(nullptr);
  os::set_writable_dir(dir + "/");
  AppManager* app = AppManager::GetInstance();
  app->Reset();
  app->Load();
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  int32_t n = 0;
  for (auto _ : state) {
    app->data.hands_played = ++n;
    const auto start = std::chrono::steady_clock::now();
    app->Save();
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  }
  os::set_writable_dir("");
  std::filesystem::remove_all(dir);
}

void BM_SaveAtomic_disk(benchmark::State& state) {
  const char* env = std::getenv("AMBRELL_BENCH_DISK_DIR");
  SaveAtomicIn(state, env != nullptr && *env != '\0' ? env : "/tmp");
}
void BM_SaveAtomic_shm(benchmark::State& state) { SaveAtomicIn(state, "/dev/shm"); }

BENCHMARK(BM_SaveAtomic_disk)->Iterations(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAtomic_shm)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
