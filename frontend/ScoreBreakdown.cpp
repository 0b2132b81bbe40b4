#include "frontend/ScoreBreakdown.h"

#include <algorithm>
#include <limits>

#include "frontend/UiText.h"
#include "rules/CGameManager.h"
#include "services/RvUtil.h"

namespace {

constexpr int32_t kNoSeat = -1;

// The full money text of an amount (every unit word kept).
std::string money_text(uint64_t amount) {
  const uint64_t shown = std::min<uint64_t>(amount, std::numeric_limits<int64_t>::max());
  return RvUtil::SetDigitNumText(static_cast<int64_t>(shown), 1, 0, true, 1);
}

std::string number(int64_t n) { return std::to_string(n); }

class Lines {
 public:
  void add(BreakdownKind kind, int32_t seat, std::string text) {
    lines_.push_back(BreakdownLine{kind, seat, 0, 0, 0, 0, 0, std::move(text)});
  }
  BreakdownLine& last() { return lines_.back(); }
  std::vector<BreakdownLine> take() { return std::move(lines_); }

 private:
  std::vector<BreakdownLine> lines_;
};

// The winner's points: the four categories (sets taken out of the ten and
// line scores, which include them), the completed sets and the go count.
void add_points(Lines& lines, const S_WIN_SCORE_INFO& r, int32_t winner) {
  const int32_t ribbon_sets = r.hongdan + r.cheongdan + r.chodan;
  const struct {
    const char* name;
    int32_t cards, points;
  } categories[] = {
      {"광", r.kwang_count, r.kwang_score},
      {"열끗", r.ten_count, r.ten_score - r.godori},
      {"띠", r.line_count, r.line_score - ribbon_sets},
      {"피", r.pi_count, r.pi_score},
  };
  for (const auto& c : categories) {
    lines.add(BreakdownKind::Category, winner, std::string(c.name) + " " + number(c.cards) + "장 " +
                                                   number(c.points) + "점");
    lines.last().cards = c.cards;
    lines.last().points = c.points;
  }
  const struct {
    const char* name;
    int32_t points;
  } sets[] = {{"고도리", r.godori}, {"홍단", r.hongdan}, {"청단", r.cheongdan}, {"초단", r.chodan}};
  for (const auto& s : sets) {
    if (s.points == 0) continue;
    lines.add(BreakdownKind::Set, winner, std::string(s.name) + " " + number(s.points) + "점");
    lines.last().points = s.points;
  }
  if (r.go_count > 0) {
    lines.add(BreakdownKind::Go, winner, number(r.go_count) + "고 " + number(r.go_count) + "점");
    lines.last().points = r.go_count;
  }
}

// The reason of a fixed-score win, by how the hand ended.
const char* fixed_reason(HandEnd end) {
  switch (end) {
    case HandEnd::President: return "총통: 같은 달 넉 장을 손에 들어";
    case HandEnd::FloorPresident: return "바닥 총통: 같은 달 넉 장이 바닥에 깔려";
    case HandEnd::ThreePuk: return "삼뻑: 뻑을 세 번 해";
    default: return "고정 점수";
  }
}

// Every multiplier of the record above 1, with its Korean name.
void add_multipliers(Lines& lines, const S_WIN_SCORE_INFO& r, bool go_bak) {
  const std::string go_name = go_bak ? number(r.go_count) + "고 (고박)" : number(r.go_count) + "고";
  const struct {
    std::string name;
    int32_t factor;
  } muls[] = {
      {"흔들기/폭탄", r.shake_mul}, {go_name, r.go_mul},         {"피박", r.pibak_mul},
      {"광박", r.gwangbak_mul},     {"멍박", r.mungbak_mul},     {"나가리", r.nagari_mul},
      {"총통", r.president_mul},    {"대박판", r.big_game_mul},
  };
  // The spare multiplier is always 1 and has no name; a fixed-score win's
  // record keeps only its total (the named factors are left at 0).
  for (const auto& m : muls) {
    if (m.factor <= 1) continue;
    lines.add(BreakdownKind::Multiplier, r.loser_seat, m.name + " ×" + number(m.factor));
    lines.last().factor = m.factor;
  }
}

// The seat as the subject of a sentence: "내가", "상대1이", "상대2가" (the
// particle follows the number's last sound: 일 takes 이, 이 takes 가).
std::string seat_as_subject(int32_t seat) {
  if (seat == kHumanSeat) return "내가";
  return seat_display_name(seat) + (seat == 2 ? "가" : "이");
}

const char* short_reason(int32_t cause) {
  return cause == SHORT_CEILING ? "(돈 한도에 닿음)" : "(가진 돈이 모자람)";
}

void add_loser(Lines& lines, const S_WIN_SCORE_INFO& r, bool go_bak) {
  const int32_t loser = r.loser_seat;
  lines.add(BreakdownKind::Loser, loser, seat_display_name(loser));
  add_multipliers(lines, r, go_bak);
  lines.add(BreakdownKind::Owed, loser,
            number(r.winner_score) + "점 × " + number(r.total_mul) + "배 × 점당 " + money_text(r.seed_money) +
                " = " + money_text(r.money_owed));
  BreakdownLine& owed = lines.last();
  owed.points = r.winner_score;
  owed.factor = r.total_mul;
  owed.per_point = r.seed_money;
  owed.money = r.money_owed;
  if (go_bak) {
    const std::string payer = seat_as_subject(r.payer_seat);
    if (r.payer_seat == loser) {
      lines.add(BreakdownKind::GoBak, loser, "고박: " + payer + " 두 몫 = " + money_text(r.money_asked));
    } else {
      lines.add(BreakdownKind::GoBak, loser, "고박: " + payer + " 두 몫을 냄");
    }
    lines.last().money = r.money_asked;
  }
  if (r.money_paid < r.money_asked) {
    lines.add(BreakdownKind::Paid, loser,
              "낸 돈 " + money_text(r.money_paid) + " " + short_reason(r.short_cause));
    lines.last().money = r.money_paid;
  }
}

}  // namespace

std::string seat_display_name(int32_t seat) {
  return seat == kHumanSeat ? std::string(GetUiText(78)) : UiTextWithInts(77, {seat});
}

std::vector<BreakdownLine> score_breakdown(const CGameManager& game) {
  const int32_t winner = game.m_winner;
  if (winner < 0 || winner >= kGameSeats) return {};
  const S_WIN_SCORE_INFO& first = game.m_scoreInfo[0];
  // Go-bak: settlement charged one loser for the other's record too.
  bool go_bak = false;
  for (const S_WIN_SCORE_INFO& record : game.m_scoreInfo) {
    if (record.payer_seat != kNoSeat && record.payer_seat != record.loser_seat) go_bak = true;
  }

  Lines lines;
  lines.add(BreakdownKind::Winner, winner, seat_display_name(winner) + " 승리");
  if (first.fixed_score > 0) {
    lines.add(BreakdownKind::Fixed, winner,
              std::string(fixed_reason(game.m_engine.end)) + " " + number(first.fixed_score) + "점");
    lines.last().points = first.fixed_score;
  } else {
    add_points(lines, first, winner);
  }
  lines.add(BreakdownKind::Total, winner, "합계 " + number(first.winner_score) + "점");
  lines.last().points = first.winner_score;
  for (const S_WIN_SCORE_INFO& record : game.m_scoreInfo) add_loser(lines, record, go_bak);
  return lines.take();
}
