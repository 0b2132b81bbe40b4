#pragma once
// The output lines of a run of hands (the simulator's and the table's
// autoplay). A hand line:
//   {"hand":H,"first":F,"resumed":B,"deck":[51 ints],
//    "turns":[[seat,column,tag,drawn,result],...],"end":"...","winner":W,
//    "scores":[s0,s1,s2],"records":[{"loser":L,"owed":O,"paid":P,"total":M,"score":S},...],
//    "money":[m0,m1,m2],"level":LV,"big":X}
// and the summary line:
//   {"hands":N,"seconds":S,"hands_per_s":R,"wins":[w0,w1,w2],"nagari":G,
//    "mean_winner_score":A,"money":[m0,m1,m2]}
// Both are written into a caller's buffer (no allocation) and end in '\n'.
#include <cstddef>
#include <cstdint>

#include "flow/HandReport.h"

namespace flowline {

// Large enough for any hand line.
inline constexpr size_t kLineBufferSize = 4096;

// Writes the hand line; returns its length (0 when the buffer was too small).
size_t format_hand_line(char* buffer, size_t size, int64_t hand, const HandReport& report);

struct RunTotals {
  int64_t hands = 0;        // hands that ended (cut hands not counted)
  int64_t wins[3] = {0, 0, 0};
  int64_t nagari = 0;
  int64_t winner_score_sum = 0;
  uint64_t money[3] = {0, 0, 0};

  void add(const HandReport& report);
};

size_t format_summary_line(char* buffer, size_t size, const RunTotals& totals, double seconds);

}  // namespace flowline
