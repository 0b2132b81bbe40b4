#pragma once
// The score breakdown of a settled hand, as lines a panel draws: the
// winner's points by category, set and go count (or a fixed-score win and
// its reason), then for each loser every multiplier that applied to it, the
// line "n점 × m배 × 점당 s = 낼 돈", what it paid when that was less, and
// who paid its share under go-bak.
//
// Every figure is read from the hand's settlement records and the engine's
// record of how the hand ended; nothing is computed again here. Each line
// carries the figures its text shows, so a test can check that the lines
// add up and multiply to what the rules owed and paid.
#include <cstdint>
#include <string>
#include <vector>

class CGameManager;

enum class BreakdownKind : int32_t {
  Winner,      // heading: whose hand it was
  Category,    // 광, 열끗, 띠, 피: cards counted and points
  Set,         // 고도리, 홍단, 청단, 초단: the set's bonus points
  Go,          // the go count: one point a go
  Fixed,       // a fixed-score win: its points and reason
  Total,       // the winner's score
  Loser,       // heading of one loser's lines
  Multiplier,  // one multiplier that applied to this loser: its factor
  Owed,        // score × total multiplier × stake = money owed
  GoBak,       // under go-bak: who paid this loser's share (money: what the payer was asked)
  Paid,        // what moved when it was less than asked, and why
};

struct BreakdownLine {
  BreakdownKind kind;
  int32_t seat;        // the loser of Loser..Paid lines; the winner otherwise
  int32_t cards;       // Category: cards counted (pi by value)
  int32_t points;      // Category, Set, Go, Fixed, Total, Owed: points
  int32_t factor;      // Multiplier: its factor; Owed: the total multiplier
  uint64_t per_point;  // Owed: the stake per point
  uint64_t money;      // Owed: money owed; GoBak: money asked of the payer; Paid: money paid
  std::string text;
};

// The lines of the hand `game` holds once it was settled (m_winner set);
// empty when there is no winner.
std::vector<BreakdownLine> score_breakdown(const CGameManager& game);

// "나" for seat 0, "상대N" for the others.
std::string seat_display_name(int32_t seat);
