// Decision times of the computer seats above level 0 and the allocations of
// a playout, on positions taken from whole hands played at level 0:
//   BM_Level1Decision   one greedy decision (card choice), per position
//   BM_Level2Decision   one look-ahead decision to its end, with playouts
//   BM_Level2Slice      a 4 ms slice of a look-ahead decision, as the table runs it
//   BM_Level3Decision   one level-3 decision (own later decisions searched) to its end
//   BM_Level3Slice      a 4 ms slice of a level-3 decision
//   BM_Playout          one playout; allocs_per_playout counts heap allocations
//   BM_Level3Playouts   level-3 playouts of a started search; allocs_per_playout as above
// After the benchmarks, the median and p99 of each level's decision time over
// all positions (card and go/stop decisions) are printed, with level 3's
// mean count of the seat's own later decisions a playout takes in its tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/rules/BenchState.h"
#include "bench/platform/HeapCount.h"
#include "flow/TableHand.h"
#include "platform/os/Files.h"
#include "platform/os/MemoryFileStore.h"
#include "rules/AiGreedy.h"
#include "rules/AiSearch.h"
#include "rules/HandEngine.h"
#include "rules/InfoSetView.h"
#include "flow/HeadlessTable.h"

namespace {

constexpr int kHands = 40;
// The inputs of a copied hand played on: it never reaches a new hand, so
// only the settlement's big-game multiplier is read.
constexpr HandInputs kCopyInputs{0, 0, 1};
constexpr int64_t kSliceNs = 4'000'000;

// A slice of look-ahead ends once its time is used, as at the table.
class SliceClock final : public AiSearch::SliceTimer {
 public:
  explicit SliceClock(int64_t sliceNs) : begin_(std::chrono::steady_clock::now()), slice_ns_(sliceNs) {}
  bool expired() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin_).count() >=
           slice_ns_;
  }

 private:
  std::chrono::steady_clock::time_point begin_;
  int64_t slice_ns_;
};

struct Positions {
  std::vector<InfoSetView> cards;
  std::vector<InfoSetView> goes;
};

// Takes the view of the first card choice and of every go/stop question a
// greedy playout asks.
class PositionRecorder : public GreedyPlayout {
 public:
  explicit PositionRecorder(Positions& out) : out_(out) {}

 protected:
  void seen(const CGameManager&, const InfoSetView& view) override {
    if (view.kind == AI_DECIDE_CARD && !card_taken_) {
      out_.cards.push_back(view);
      card_taken_ = true;
    }
    if (view.kind == AI_DECIDE_GO) out_.goes.push_back(view);
  }

 private:
  Positions& out_;
  bool card_taken_ = false;
};

// The rest of the hand from a turn boundary, played out on a copy: the card
// choice of the seat to move (after its turn check; a president in hand is
// played on) and the go/stop questions that follow.
void take_positions(void* context, const HeadlessTable& driver, FlowBoundary where) {
  if (where == FlowBoundary::HandEnd) return;
  CGameManager copy = driver.game();
  PositionRecorder recorder(*static_cast<Positions*>(context));
  playOut(copy, recorder, kCopyInputs);
}

const Positions& positions() {
  static const Positions all = [] {
    Positions p;
    os::MemoryFileStore store;
    os::set_files(&store);
    bench_rules::start_process(bench_rules::kClock);
    HeadlessTable driver(*table_hand(), *AppManager::GetInstance());
    driver.set_boundary_hook(&take_positions, &p);
    driver.start_session();
    for (int i = 0; i < kHands; ++i) {
      int64_t unlimited = -1;
      driver.play_hand(unlimited);
    }
    os::set_files(nullptr);
    return p;
  }();
  return all;
}

void BM_Level1Decision(benchmark::State& state) {
  const std::vector<InfoSetView>& views = positions().cards;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AiGreedy::chooseCard(views[i]));
    i = (i + 1) % views.size();
  }
}
BENCHMARK(BM_Level1Decision)->Unit(benchmark::kMicrosecond);

void BM_LevelDecision(benchmark::State& state, const AiSearch::Setup& setup) {
  const std::vector<InfoSetView>& views = positions().cards;
  size_t i = 0;
  int64_t playouts = 0;
  AiSearch search;
  for (auto _ : state) {
    search.start(views[i], setup);
    search.run(nullptr);
    benchmark::DoNotOptimize(search.answer());
    playouts += search.playoutsRun();
    i = (i + 1) % views.size();
  }
  state.counters["playouts_per_decision"] =
      static_cast<double>(playouts) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK_CAPTURE(BM_LevelDecision, Level2, AiSearch::kLevel2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelDecision, Level3, AiSearch::kLevel3)->Unit(benchmark::kMillisecond);

void BM_LevelSlice(benchmark::State& state, const AiSearch::Setup& setup) {
  const std::vector<InfoSetView>& views = positions().cards;
  AiSearch search;
  size_t i = 0;
  int64_t slices = 0;
  int64_t decisions = 0;
  for (auto _ : state) {
    if (search.done() || slices == 0) {
      search.start(views[i], setup);
      i = (i + 1) % views.size();
      ++decisions;
    }
    SliceClock slice(kSliceNs);
    search.run(&slice);
    ++slices;
  }
  state.counters["slices_per_decision"] =
      static_cast<double>(slices) / static_cast<double>(std::max<int64_t>(1, decisions));
}
BENCHMARK_CAPTURE(BM_LevelSlice, Level2, AiSearch::kLevel2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelSlice, Level3, AiSearch::kLevel3)->Unit(benchmark::kMillisecond);

void BM_Playout(benchmark::State& state) {
  const std::vector<InfoSetView>& views = positions().cards;
  CGameManager sample;
  CGameManager work;
  AiSearch search;
  size_t i = 0;
  uint64_t allocations = 0;
  GreedyPlayout policy;
  for (auto _ : state) {
    state.PauseTiming();
    views[i].sample(i, sample);
    i = (i + 1) % views.size();
    state.ResumeTiming();
    const uint64_t before = bench::heap_counts().malloc;
    work = sample;
    benchmark::DoNotOptimize(playOut(work, policy, kCopyInputs));
    allocations += bench::heap_counts().malloc - before;
  }
  state.counters["allocs_per_playout"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_Playout)->Unit(benchmark::kMicrosecond);

// One playout of a level-3 search per iteration (descending its tree), the
// search restarted on the next position once done.
void BM_Level3Playouts(benchmark::State& state) {
  const std::vector<InfoSetView>& views = positions().cards;
  AiSearch search;
  size_t i = 0;
  uint64_t allocations = 0;
  int64_t playouts = 0;
  struct OnePlayout final : AiSearch::SliceTimer {
    bool expired() override { return true; }
  } one;
  for (auto _ : state) {
    if (search.done() || playouts == 0) {
      state.PauseTiming();
      search.start(views[i], AiSearch::kLevel3);
      i = (i + 1) % views.size();
      state.ResumeTiming();
    }
    const uint64_t before = bench::heap_counts().malloc;
    search.run(&one);
    allocations += bench::heap_counts().malloc - before;
    ++playouts;
  }
  state.counters["allocs_per_playout"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, playouts));
}
BENCHMARK(BM_Level3Playouts)->Unit(benchmark::kMicrosecond);

// This thread's CPU time in microseconds: on a shared machine the wall clock
// also counts the time other processes held the core.
double thread_cpu_us() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double percentile(std::vector<double>& v, int pct) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(pct) / 100)];
}

// Median and p99 of one decision over every position, in microseconds of
// wall clock and of this thread's CPU time.
void print_percentiles(const char* name, const std::vector<InfoSetView>& views, int32_t level) {
  std::vector<double> wall;
  std::vector<double> cpu;
  int64_t playouts = 0;
  int64_t treeSteps = 0;
  AiSearch search;
  for (const InfoSetView& view : views) {
    const auto begin = std::chrono::steady_clock::now();
    const double cpu_begin = thread_cpu_us();
    if (level == 1) {
      benchmark::DoNotOptimize(AiGreedy::decide(view));
    } else {
      search.start(view, AiSearch::setupOf(level));
      search.run(nullptr);
      benchmark::DoNotOptimize(search.answer());
      playouts += search.playoutsRun();
      if (AiSearch::setupOf(level).own_tree && search.playoutsRun() > 0) treeSteps += search.ownTree().treeSteps();
    }
    cpu.push_back(thread_cpu_us() - cpu_begin);
    wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }
  if (wall.empty()) return;
  const size_t n = wall.size();
  std::printf("%-12s level %d  positions %4zu  wall median %9.1f us p99 %9.1f us  cpu median %9.1f us p99 %9.1f us"
              "  playouts/decision %.0f  own decisions in the tree/playout %.2f\n",
              name, level, n, percentile(wall, 50), percentile(wall, 99), percentile(cpu, 50), percentile(cpu, 99),
              static_cast<double>(playouts) / static_cast<double>(n),
              playouts > 0 ? static_cast<double>(treeSteps) / static_cast<double>(playouts) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Positions& p = positions();
  print_percentiles("card choice", p.cards, 1);
  print_percentiles("go/stop", p.goes, 1);
  print_percentiles("card choice", p.cards, 2);
  print_percentiles("go/stop", p.goes, 2);
  print_percentiles("card choice", p.cards, 3);
  print_percentiles("go/stop", p.goes, 3);
  return 0;
}
