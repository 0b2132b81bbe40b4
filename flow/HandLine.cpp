/*
 * Writes one hand's report, or the totals of a run, as a single line of JSON into a buffer the
 * caller owns. Both formatters push their pieces through a LineWriter, which keeps the write
 * position and an overflow flag, so a line comes out whole or its length is reported as 0.
 * RunTotals gathers the sums beforehand: add() takes hands, wins and scores, and
 * add_money_change() takes the money statistics. Means and intervals are worked out only when the
 * summary is formatted.
 */
#include "flow/HandLine.h"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace flowline {

namespace {

// Appends printf-style text; remembers overflow so that the caller can
// reject the whole line.
class LineWriter {
 public:
  LineWriter(char* buffer, size_t size) : buffer_(buffer), size_(size) {}

  // The format attribute counts the hidden this pointer as argument 1, so the format string is 2
  // and the values start at 3.
  __attribute__((format(printf, 2, 3))) void add(const char* format, ...) {
    if (overflow_) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer_ + used_, size_ - used_, format, args);
    va_end(args);
    // vsnprintf returns the length the text needs without its terminator, so a result equal to the
    // room left is already cut short. With 10 bytes left, 9 characters fit and 10 overflow.
    if (n < 0 || static_cast<size_t>(n) >= size_ - used_) {
      overflow_ = true;
      return;
    }
    // used_ stays below size_ after a successful add, so the room left can't wrap, and the next
    // piece overwrites the terminator.
    used_ += static_cast<size_t>(n);
  }

  void add_ints(const int32_t* values, int count) {
    add("[");
    for (int i = 0; i < count; ++i) add(i == 0 ? "%" PRId32 : ",%" PRId32, values[i]);
    add("]");
  }

  void add_money(const uint64_t* values, int count) {
    add("[");
    for (int i = 0; i < count; ++i) add(i == 0 ? "%" PRIu64 : ",%" PRIu64, values[i]);
    add("]");
  }

  // The newline can overflow too, so the flag is read only after it is added. The returned length
  // includes the newline but not the terminator.
  size_t finish() {
    add("\n");
    return overflow_ ? 0 : used_;
  }

 private:
  char* buffer_;
  size_t size_;
  size_t used_ = 0;
  bool overflow_ = false;
};

}  // namespace

size_t format_hand_line(char* buffer, size_t size, int64_t hand, const HandReport& report) {
  LineWriter out(buffer, size);
  out.add("{\"hand\":%" PRId64 ",\"first\":%" PRId32 ",\"resumed\":%s,\"deck\":", hand,
          report.first_seat, report.resumed ? "true" : "false");
  out.add_ints(report.deck, kCardPictures);
  out.add(",\"turns\":[");
  for (int32_t i = 0; i < report.turn_count; ++i) {
    const TurnEntry& t = report.turns[i];
    out.add("%s[%" PRId32 ",%" PRId32 ",%" PRId32 ",%" PRId32 ",%" PRId32 "]", i == 0 ? "" : ",",
            t.seat, t.column, t.tag, t.drawn, t.result);
  }
  out.add("],\"end\":\"%s\",\"winner\":%" PRId32 ",\"scores\":", hand_end_name(report.end),
          report.winner);
  out.add_ints(report.scores, kGameSeats);
  out.add(",\"records\":[");
  if (report.has_records) {
    for (int i = 0; i < 2; ++i) {
      const RecordEntry& r = report.records[i];
      out.add("%s{\"loser\":%" PRId32 ",\"owed\":%" PRIu64 ",\"paid\":%" PRIu64 ",\"total\":%" PRId32
              ",\"score\":%" PRId32 "}",
              i == 0 ? "" : ",", r.loser, r.owed, r.paid, r.total, r.score);
    }
  }
  out.add("],\"money\":");
  out.add_money(report.money, kGameSeats);
  out.add(",\"level\":%" PRId32 ",\"big\":%" PRId32 "}", report.level, report.big);
  return out.finish();
}

void RunTotals::add(const HandReport& report) {
  // Balances are replaced, not summed, and this comes before the early return so that a cut hand
  // still updates them.
  for (int seat = 0; seat < kGameSeats; ++seat) money[seat] = report.money[seat];
  if (report.end == HandEnd::Cut || report.end == HandEnd::None) return;
  ++hands;
  if (report.end == HandEnd::Nagari) {
    ++nagari;
  } else if (report.winner >= 0 && report.winner < kGameSeats) {
    ++wins[report.winner];
    winner_score_sum += report.scores[report.winner];
  }
}

void RunTotals::add_money_change(const uint64_t (&before)[3], const uint64_t (&after)[3], uint64_t seed_money) {
  // A zero seed would divide by zero, so 1 stands in and the change is then in plain money.
  const double seed = seed_money > 0 ? static_cast<double>(seed_money) : 1.0;
  ++money_hands;
  for (int seat = 0; seat < kGameSeats; ++seat) {
    // Both amounts become doubles before the subtraction, because an unsigned difference would
    // wrap on a loss. From 1000 to 700 with a seed of 100 gives -3, and 9 for the squares.
    const double change = (static_cast<double>(after[seat]) - static_cast<double>(before[seat])) / seed;
    money_units[seat] += change;
    money_squares[seat] += change * change;
  }
}

namespace {

// Mean and the half-width of its 95 % interval from a count, a sum and a sum
// of squares (normal approximation).
void mean_and_interval(int64_t n, double sum, double squares, double& mean, double& half) {
  mean = n > 0 ? sum / static_cast<double>(n) : 0.0;
  half = 0.0;
  if (n < 2) return;
  const double variance = (squares - static_cast<double>(n) * mean * mean) / static_cast<double>(n - 1);
  // Rounding can push the variance slightly below zero when all samples are equal, and the square
  // root of that would be NaN.
  half = 1.96 * std::sqrt(variance > 0.0 ? variance : 0.0) / std::sqrt(static_cast<double>(n));
}

void add_level_figures(LineWriter& out, const RunTotals& totals) {
  const int64_t won = totals.wins[0] + totals.wins[1] + totals.wins[2];
  double share[3];
  double share_half[3];
  double money[3];
  double money_half[3];
  for (int seat = 0; seat < kGameSeats; ++seat) {
    const double w = static_cast<double>(totals.wins[seat]);
    // A win counts as 1 and anything else as 0, so the sum of squares equals the sum. 40 wins in
    // 100 won hands give a share of 0.4 and a half-width of about 0.0965. Nagari hands are not in
    // the divisor.
    mean_and_interval(won, w, w, share[seat], share_half[seat]);
    mean_and_interval(totals.money_hands, totals.money_units[seat], totals.money_squares[seat], money[seat],
                      money_half[seat]);
  }
  const S_AI_DECISION_TIMES& t = totals.decision_times;
  // One entry per level up to level 2, and level 3's when a seat plays it.
  int levels = 3;
  // Levels must not exceed 3, since micros has four entries.
  for (int seat = 0; seat < kGameSeats; ++seat) {
    if (totals.ai_levels[seat] >= levels) levels = totals.ai_levels[seat] + 1;
  }
  double micros[4];
  for (int level = 0; level < levels; ++level) {
    micros[level] = t.decisions[level] > 0
                        ? static_cast<double>(t.nanos[level]) / 1000.0 / static_cast<double>(t.decisions[level])
                        : 0.0;
  }
  out.add(",\"ai_levels\":[%" PRId32 ",%" PRId32 ",%" PRId32 "]", totals.ai_levels[0], totals.ai_levels[1],
          totals.ai_levels[2]);
  out.add(",\"win_share\":[%.4f,%.4f,%.4f],\"win_share_ci95\":[%.4f,%.4f,%.4f]", share[0], share[1], share[2],
          share_half[0], share_half[1], share_half[2]);
  out.add(",\"money_per_hand\":[%.3f,%.3f,%.3f],\"money_per_hand_ci95\":[%.3f,%.3f,%.3f]", money[0], money[1],
          money[2], money_half[0], money_half[1], money_half[2]);
  out.add(",\"decisions\":[");
  for (int level = 0; level < levels; ++level) out.add(level > 0 ? ",%" PRId64 : "%" PRId64, t.decisions[level]);
  out.add("],\"decision_us\":[");
  for (int level = 0; level < levels; ++level) out.add(level > 0 ? ",%.2f" : "%.2f", micros[level]);
  out.add("]");
}

}  // namespace

size_t format_summary_line(char* buffer, size_t size, const RunTotals& totals, double seconds) {
  const int64_t won = totals.wins[0] + totals.wins[1] + totals.wins[2];
  // Only won hands divide the score sum, while the rate below counts nagari hands as well.
  const double mean = won > 0 ? static_cast<double>(totals.winner_score_sum) / static_cast<double>(won) : 0.0;
  const double rate = seconds > 0.0 ? static_cast<double>(totals.hands) / seconds : 0.0;
  LineWriter out(buffer, size);
  out.add("{\"hands\":%" PRId64 ",\"seconds\":%.6f,\"hands_per_s\":%.1f,\"wins\":[%" PRId64 ",%" PRId64
          ",%" PRId64 "],\"nagari\":%" PRId64 ",\"mean_winner_score\":%.3f,\"money\":",
          totals.hands, seconds, rate, totals.wins[0], totals.wins[1], totals.wins[2], totals.nagari, mean);
  out.add_money(totals.money, kGameSeats);
  // The level figures begin with their own comma, so they must come after the money field and
  // before the closing brace.
  if (totals.has_ai_levels) add_level_figures(out, totals);
  out.add("}");
  return out.finish();
}

}  // namespace flowline
