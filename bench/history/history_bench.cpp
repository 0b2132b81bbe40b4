// The history's costs:
//   BM_AppendWithCheckCode/memory  the check code of a hand and its record
//   BM_AppendWithCheckCode/disk    appended to a history of 1,000 hands (one
//                                  frame written at the end and flushed;
//                                  compacted by an atomic rewrite each
//                                  time it passes 1,200), through the
//                                  in-memory store and on the disk
//                                  (AMBRELL_BENCH_DISK_DIR, default /tmp);
//                                  median and 99th percentile as counters
//   BM_Verify/L                    a history played by the simulator's table
//                                  with every seat at level L, verified hand
//                                  by hand: 1,000 hands at levels 0 and 1,
//                                  50 at level 2, 10 at level 3; the time of the whole
//                                  history and per hand as counters
//   BM_ReviewBuilt/L               the review of a hand at level L built
//                                  (every move's hand kept): time per hand,
//                                  the kept bytes, and what a step back
//                                  would cost if it replayed from the start
//   BM_VerifySliced/L              the verification run as the review runs
//                                  it, in slices of the 4 ms budget: the
//                                  costliest slice and the slices per hand
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/HandRecorder.h"
#include "flow/HandReview.h"
#include "flow/HeadlessTable.h"
#include "flow/TableHand.h"
#include "history/CheckCode.h"
#include "history/HandJournal.h"
#include "history/HandReplay.h"
#include "history/HandVerification.h"
#include "history/HistoryFile.h"
#include "history/HistoryFiles.h"
#include "history/HistoryWriter.h"
#include "history/Verifier.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"
#include "profile/ProfileStore.h"
#include "rules/AiLevel.h"

namespace {

constexpr int64_t kClock = 1767225600;

void StartProcess() {
  os::set_fixed_calendar_seconds(kClock);
  AppManager::GetInstance()->Reset();
  *table_hand() = CGameManager();
  AppManager::GetInstance()->Load();
  AppManager::GetInstance()->LoadByte();
}

// `hands` hands played with every seat at `level`, as their records.
std::vector<history::HandRecord> PlayedHands(int32_t level, int hands) {
  os::MemoryFileStore store;
  os::set_files(&store);
  StartProcess();
  history::StoreHistoryFiles files(kProfileLockFile);
  history::HistoryWriter writer(files);
  history::HandJournal journal(files);
  HandRecorder recorder(writer, journal);
  {
    HeadlessTable table(*table_hand(), *AppManager::GetInstance());
    table.set_ai_level_for_new_hands(ai_level_code(level, level, level));
    table.set_recorder(&recorder);
    table.start_session();
    for (int hand = 0; hand < hands; ++hand) {
      int64_t unlimited = -1;
      table.play_hand(unlimited);
    }
  }
  std::vector<history::HandRecord> records = writer.records();
  os::set_files(nullptr);
  return records;
}

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void AppendWithCheckCode(benchmark::State& state, bool on_disk) {
  static const std::vector<history::HandRecord> sample = PlayedHands(1, 20);
  os::MemoryFileStore memory;
  std::string dir;
  if (on_disk) {
    const char* parent = std::getenv("AMBRELL_BENCH_DISK_DIR");
    dir = std::string(parent ? parent : "/tmp") + "/ambrell-history-bench-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) {
      state.SkipWithError("cannot make a directory");
      return;
    }
    os::set_files(nullptr);
    os::set_writable_dir(dir + "/");
  } else {
    os::set_files(&memory);
  }
  history::StoreHistoryFiles files(kProfileLockFile);
  history::HistoryWriter writer(files);
  writer.open();
  uint32_t hand = 0;
  for (; hand < history::kKeepRecords; ++hand) {
    history::HandRecord r = sample[hand % sample.size()];
    r.hand_number = hand + 1;
    writer.append(r);
  }
  std::vector<double> micros;
  for (auto _ : state) {
    history::HandRecord r = sample[hand % sample.size()];
    r.hand_number = ++hand;
    const auto start = std::chrono::steady_clock::now();
    r.salt = history::derived_salt(r.calendar_time, r.hand_number);
    r.check_code = history::check_code(r);
    benchmark::DoNotOptimize(history::hex(r.check_code));
    if (!writer.append(r)) state.SkipWithError("the append failed");
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  Percentiles(state, micros);
  state.counters["file_bytes"] = static_cast<double>(writer.image().size());
  os::set_files(nullptr);
  if (!dir.empty()) std::filesystem::remove_all(dir);
}

void BM_AppendWithCheckCode(benchmark::State& state) { AppendWithCheckCode(state, state.range(0) == 1); }
BENCHMARK(BM_AppendWithCheckCode)->Arg(0)->Arg(1)->ArgNames({"disk"})->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_Verify(benchmark::State& state) {
  const int32_t level = static_cast<int32_t>(state.range(0));
  const int hands = level < 2 ? 1000 : level == 2 ? 50 : 10;
  const std::vector<history::HandRecord> records = PlayedHands(level, hands);
  int failed = 0;
  double millis = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const history::HandRecord& r : records)
      failed += history::verify_hand(r).result != history::Verdict::Result::Ok;
    millis += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (failed > 0) state.SkipWithError("a hand did not verify");
  state.counters["hands"] = static_cast<double>(records.size());
  state.counters["ms_per_hand"] = millis / static_cast<double>(state.iterations()) / static_cast<double>(records.size());
}
BENCHMARK(BM_Verify)->DenseRange(0, 3)->ArgNames({"level"})->Iterations(1)->Unit(benchmark::kMillisecond);

// A hand replayed from its start to its middle move, as a step back would
// be without the kept hands.
void ReplayToMiddle(const history::HandRecord& r) {
  struct Quiet final : HandEventSink {
    void on_event(const HandEvent&) override {}
  } quiet;
  history::HandReplay replay(r);
  for (size_t move = 0; move <= r.decisions.size() / 2; ++move) replay.next(quiet);
  benchmark::DoNotOptimize(replay.hand().m_turnSeat);
}

void BM_ReviewBuilt(benchmark::State& state) {
  const int32_t level = static_cast<int32_t>(state.range(0));
  const std::vector<history::HandRecord> records = PlayedHands(level, 30);
  double build_ms = 0, replay_ms = 0, bytes = 0;
  for (auto _ : state) {
    for (const history::HandRecord& r : records) {
      auto start = std::chrono::steady_clock::now();
      const HandReview review(r);
      build_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      bytes += static_cast<double>(review.size() * sizeof(ReviewMove));
      start = std::chrono::steady_clock::now();
      ReplayToMiddle(r);
      replay_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  const double hands = static_cast<double>(state.iterations() * records.size());
  state.counters["build_ms_per_hand"] = build_ms / hands;
  state.counters["kept_kb_per_hand"] = bytes / hands / 1024;
  state.counters["replay_to_middle_ms"] = replay_ms / hands;
}
BENCHMARK(BM_ReviewBuilt)->DenseRange(0, 2)->ArgNames({"level"})->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_VerifySliced(benchmark::State& state) {
  const int32_t level = static_cast<int32_t>(state.range(0));
  const std::vector<history::HandRecord> records = PlayedHands(level, level < 2 ? 100 : level == 2 ? 20 : 5);
  double worst_ms = 0, slices = 0;
  for (auto _ : state) {
    for (const history::HandRecord& r : records) {
      history::HandVerification verification(r);
      for (bool more = true; more; ++slices) {
        const auto start = std::chrono::steady_clock::now();
        more = verification.step(std::chrono::microseconds(4000));
        worst_ms = std::max(worst_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      if (verification.verdict().result != history::Verdict::Result::Ok) state.SkipWithError("a hand did not verify");
    }
  }
  state.counters["worst_slice_ms"] = worst_ms;
  state.counters["slices_per_hand"] = slices / static_cast<double>(state.iterations() * records.size());
}
BENCHMARK(BM_VerifySliced)->DenseRange(0, 3)->ArgNames({"level"})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
