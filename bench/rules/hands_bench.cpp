// Whole hands through the rules core and the turn driver:
//   BM_HandsInMemory     saves go to an in-memory file store; also counts the
//                        heap allocations made while a hand is played
//   BM_HandsOnDisk/shm   real atomic saves in a directory on /dev/shm
//   BM_HandsOnDisk/disk  real atomic saves in a directory on the normal disk
//   BM_SaveOnDisk        the cost of one save of the main record on the disk
//                        (median and 99th percentile over 10,000 saves)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/rules/BenchState.h"
#include "flow/TableHand.h"
#include "platform/os/MemoryFileStore.h"
#include "flow/HeadlessTable.h"

// ---- Counting heap allocations ----

namespace {
std::atomic<uint64_t> g_allocations{0};

void* counted_alloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted_alloc(size); }
void* operator new[](std::size_t size) { return counted_alloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

// Plays one whole hand (no turn limit).
inline void play_one_hand(HeadlessTable& driver) {
  int64_t unlimited = -1;
  benchmark::DoNotOptimize(driver.play_hand(unlimited));
}

void BM_HandsInMemory(benchmark::State& state) {
  os::MemoryFileStore store;
  os::set_files(&store);
  bench_rules::start_process(bench_rules::kClock);
  HeadlessTable driver(*table_hand(), *AppManager::GetInstance());
  driver.start_session();
  play_one_hand(driver);  // the first save creates the files
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    play_one_hand(driver);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["hands_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
  state.counters["allocs_per_hand"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  os::set_files(nullptr);
}
BENCHMARK(BM_HandsInMemory)->Unit(benchmark::kMicrosecond);

// A fresh directory under `base` for the disk store; removed at the end.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& base) {
    std::string pattern = base + "/ambrell-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Argument 0: /dev/shm; 1: the normal disk (the build directory's file system).
std::string disk_base(int64_t which) { return which == 0 ? "/dev/shm" : fs::current_path().string(); }

void BM_HandsOnDisk(benchmark::State& state) {
  ScratchDir dir(disk_base(state.range(0)));
  if (dir.path().empty()) {
    state.SkipWithError("cannot create a scratch directory");
    return;
  }
  os::set_files(nullptr);
  os::set_writable_dir(dir.path());
  bench_rules::start_process(bench_rules::kClock);
  HeadlessTable driver(*table_hand(), *AppManager::GetInstance());
  driver.start_session();
  for (auto _ : state) play_one_hand(driver);
  state.counters["hands_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
  state.SetLabel(state.range(0) == 0 ? "/dev/shm" : "disk");
  os::set_writable_dir("");
}
BENCHMARK(BM_HandsOnDisk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

void BM_SaveOnDisk(benchmark::State& state) {
  ScratchDir dir(disk_base(state.range(0)));
  if (dir.path().empty()) {
    state.SkipWithError("cannot create a scratch directory");
    return;
  }
  os::set_files(nullptr);
  os::set_writable_dir(dir.path());
  bench_rules::start_process(bench_rules::kClock);
  std::vector<double> micros;
  micros.reserve(10000);
  AppManager& profile = *AppManager::GetInstance();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    profile.Save();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  }
  state.SetLabel(state.range(0) == 0 ? "/dev/shm" : "disk");
  os::set_writable_dir("");
}
BENCHMARK(BM_SaveOnDisk)->Arg(0)->Arg(1)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
