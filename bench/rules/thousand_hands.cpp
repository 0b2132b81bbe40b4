// Plays a fixed number of hands (default 1000) through the rules core with
// saves going to memory, for instruction counting:
//   valgrind --tool=callgrind --toggle-collect='bench_rules::play_hands*'
//            bench_rules_1000_hands 1000
// counts only the hands themselves; without --toggle-collect the start-up is
// included as well.
#include <cstdio>
#include <cstdlib>

#include "bench/rules/BenchState.h"
#include "flow/TableHand.h"
#include "platform/os/MemoryFileStore.h"
#include "flow/HeadlessTable.h"

namespace bench_rules {

// Returns the number of hands that ended as a nagari (so the work is used).
__attribute__((noinline)) int play_hands(HeadlessTable& driver, int hands) {
  int nagari = 0;
  for (int i = 0; i < hands; ++i) {
    int64_t unlimited = -1;
    if (driver.play_hand(unlimited) == HandEnd::Nagari) ++nagari;
  }
  return nagari;
}

}  // namespace bench_rules

int main(int argc, char** argv) {
  const int hands = argc > 1 ? std::atoi(argv[1]) : 1000;
  os::MemoryFileStore store;
  os::set_files(&store);
  bench_rules::start_process(bench_rules::kClock);
  HeadlessTable driver(*table_hand(), *AppManager::GetInstance());
  driver.start_session();
  const int nagari = bench_rules::play_hands(driver, hands);
  std::printf("%d hands, %d nagari, %lld saves\n", hands, nagari, static_cast<long long>(store.write_count()));
  os::set_files(nullptr);
  return 0;
}
