#include "flow/HandLine.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

namespace flowline {

namespace {

// Appends printf-style text; remembers overflow so that the caller can
// reject the whole line.
class LineWriter {
 public:
  LineWriter(char* buffer, size_t size) : buffer_(buffer), size_(size) {}

  __attribute__((format(printf, 2, 3))) void add(const char* format, ...) {
    if (overflow_) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer_ + used_, size_ - used_, format, args);
    va_end(args);
    if (n < 0 || static_cast<size_t>(n) >= size_ - used_) {
      overflow_ = true;
      return;
    }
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

size_t format_summary_line(char* buffer, size_t size, const RunTotals& totals, double seconds) {
  const int64_t won = totals.wins[0] + totals.wins[1] + totals.wins[2];
  const double mean = won > 0 ? static_cast<double>(totals.winner_score_sum) / static_cast<double>(won) : 0.0;
  const double rate = seconds > 0.0 ? static_cast<double>(totals.hands) / seconds : 0.0;
  LineWriter out(buffer, size);
  out.add("{\"hands\":%" PRId64 ",\"seconds\":%.6f,\"hands_per_s\":%.1f,\"wins\":[%" PRId64 ",%" PRId64
          ",%" PRId64 "],\"nagari\":%" PRId64 ",\"mean_winner_score\":%.3f,\"money\":",
          totals.hands, seconds, rate, totals.wins[0], totals.wins[1], totals.wins[2], totals.nagari, mean);
  out.add_money(totals.money, kGameSeats);
  out.add("}");
  return out.finish();
}

}  // namespace flowline
