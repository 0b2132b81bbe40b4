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
// With seat levels set (--ai-level) the summary goes on with
//    ,"ai_levels":[a0,a1,a2],"win_share":[..],"win_share_ci95":[..],
//    "money_per_hand":[..],"money_per_hand_ci95":[..],"decisions":[d0,d1,d2(,d3)],
//    "decision_us":[t0,t1,t2(,t3)]}
// win_share: each seat's share of the hands that had a winner; money_per_hand:
// the mean change of each seat's money over a hand played to its end, in
// units of that hand's seed money (refills between hands left out); the
// ci95 entries are the half-widths of 95 % intervals; decisions and
// decision_us: the computer decisions taken at levels 0, 1, 2 (and 3 when a
// seat plays level 3) and their mean
// time in microseconds.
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
  // Seat levels of the run (--ai-level); the figures below are written only then.
  bool has_ai_levels = false;
  int32_t ai_levels[3] = {0, 0, 0};
  int64_t money_hands = 0;
  double money_units[3] = {0, 0, 0};     // sum over hands of the change in seed money
  double money_squares[3] = {0, 0, 0};   // sum of its squares
  S_AI_DECISION_TIMES decision_times{};

  void add(const HandReport& report);
  // One hand played to its end: money at its start and end, its seed money.
  void add_money_change(const uint64_t (&before)[3], const uint64_t (&after)[3], uint64_t seed_money);
};

size_t format_summary_line(char* buffer, size_t size, const RunTotals& totals, double seconds);

}  // namespace flowline
