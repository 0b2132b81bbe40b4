// The score breakdown's lines against what the rules owed and paid, over
// whole hands played by the simulator's table at every tier of the player's
// level and at the three computer levels, and the running-score and go/stop
// preview texts against the rules' score functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "flow/HeadlessTable.h"
#include "flow/ProfileSteps.h"
#include "flow/SeatZeroPolicy.h"
#include "flow/TableHand.h"
#include "frontend/ScoreBreakdown.h"
#include "frontend/ScoreTexts.h"
#include "profile/AppManager.h"
#include "rules/AiLevel.h"
#include "rules/CGameCard.h"
#include "rules/CGameManager.h"
#include "rules/Money.h"
#include "services/RvUtil.h"
#include "tests/sim/LaidOutHand.h"
#include "tests/sim/SimSupport.h"

namespace {

constexpr int64_t kClock = 1767225600;

std::string full_money(uint64_t amount) { return RvUtil::SetDigitNumText(static_cast<int64_t>(amount), 1, 0, true, 1); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the lines of one settled hand showed, for the run's coverage.
struct Seen {
  int hands = 0;
  int go_bak = 0;
  int short_loser = 0;
  int short_ceiling = 0;
  int big_game = 0;
  int multiplied = 0;  // a loser charged by two or more named multipliers
  std::map<HandEnd, int> fixed;
};

// Checks one settled hand's lines; every fault goes to `faults` with `at`.
void check_hand(const CGameManager& game, const std::string& at, Seen& seen, std::vector<std::string>& faults) {
  auto fault = [&](const std::string& what) { faults.push_back(at + ": " + what); };
  const std::vector<BreakdownLine> lines = score_breakdown(game);
  if (lines.empty() || lines[0].kind != BreakdownKind::Winner || lines[0].seat != game.m_winner) {
    fault("no winner heading");
    return;
  }
  ++seen.hands;
  const S_WIN_SCORE_INFO(&records)[2] = game.m_scoreInfo;
  const HandEnd end = game.m_engine.end;
  const bool fixed_end = end == HandEnd::President || end == HandEnd::FloorPresident || end == HandEnd::ThreePuk;

  // The winner's points add up to the score every record charged.
  int64_t parts = 0;
  int fixed_lines = 0;
  size_t i = 1;
  for (; i < lines.size() && lines[i].kind != BreakdownKind::Total; ++i) {
    const BreakdownLine& line = lines[i];
    parts += line.points;
    if (line.kind == BreakdownKind::Fixed) ++fixed_lines;
    if (!contains(line.text, std::to_string(line.points) + "점")) fault("line without its points: " + line.text);
    if (line.kind == BreakdownKind::Category && !contains(line.text, std::to_string(line.cards) + "장"))
      fault("category without its cards: " + line.text);
  }
  if (i == lines.size()) {
    fault("no total");
    return;
  }
  if (fixed_lines != (fixed_end ? 1 : 0)) fault("fixed-score line does not match the hand's end");
  if (fixed_end) ++seen.fixed[end];
  const int32_t total = lines[i].points;
  if (parts != total) fault("parts add up to " + std::to_string(parts) + ", total says " + std::to_string(total));
  for (const S_WIN_SCORE_INFO& r : records) {
    if (r.winner_score != total) fault("record charged " + std::to_string(r.winner_score) + " points");
  }
  ++i;

  // Per loser: the multipliers multiply to the total multiplier, score x
  // multiplier x stake is the money owed, and what is shown as paid is what
  // moved.
  bool go_bak = false;
  for (const S_WIN_SCORE_INFO& r : records) {
    if (i >= lines.size() || lines[i].kind != BreakdownKind::Loser || lines[i].seat != r.loser_seat) {
      fault("no heading for loser " + std::to_string(r.loser_seat));
      return;
    }
    const std::string who = " (loser " + std::to_string(r.loser_seat) + ")";
    ++i;
    int64_t product = 1;
    int named = 0;
    const BreakdownLine* owed = nullptr;
    const BreakdownLine* gobak = nullptr;
    const BreakdownLine* paid = nullptr;
    for (; i < lines.size() && lines[i].kind != BreakdownKind::Loser; ++i) {
      const BreakdownLine& line = lines[i];
      if (line.seat != r.loser_seat) fault("line of another seat: " + line.text + who);
      switch (line.kind) {
        case BreakdownKind::Multiplier:
          product *= line.factor;
          ++named;
          if (contains(line.text, "대박판")) ++seen.big_game;
          if (!contains(line.text, "×" + std::to_string(line.factor))) fault("factor not shown: " + line.text);
          break;
        case BreakdownKind::Owed: owed = &line; break;
        case BreakdownKind::GoBak: gobak = &line; break;
        case BreakdownKind::Paid: paid = &line; break;
        default: fault("unexpected line: " + line.text + who);
      }
    }
    if (named >= 2) ++seen.multiplied;
    if (owed == nullptr) {
      fault("no owed line" + who);
      continue;
    }
    if (product != r.total_mul || owed->factor != r.total_mul)
      fault("multipliers make " + std::to_string(product) + ", the record " + std::to_string(r.total_mul) + who);
    if (owed->per_point != game.m_seedMoney) fault("stake " + std::to_string(owed->per_point) + who);
    const unsigned __int128 owed_product =
        static_cast<unsigned __int128>(static_cast<uint64_t>(owed->points) * static_cast<uint64_t>(owed->factor)) *
        owed->per_point;
    if (owed_product != owed->money || owed->money != r.money_owed)
      fault("owed line does not multiply to the money owed" + who);
    if (!contains(owed->text, std::to_string(owed->points) + "점 × " + std::to_string(owed->factor) + "배") ||
        !contains(owed->text, "= " + full_money(owed->money)))
      fault("owed text: " + owed->text);

    // Under go-bak the first-go seat is asked both records, the other nothing.
    uint64_t asked = owed->money;
    if (gobak != nullptr) {
      go_bak = true;
      asked = gobak->money;
      const uint64_t both = addSaturated(records[0].money_owed, records[1].money_owed);
      const bool payer = r.loser_seat == game.m_firstGoSeat;
      if (asked != (payer ? both : 0)) fault("go-bak asked " + std::to_string(asked) + who);
    }
    if (asked != r.money_asked) fault("asked " + std::to_string(asked) + " but the rules asked " + std::to_string(r.money_asked) + who);
    const uint64_t shown_paid = paid != nullptr ? paid->money : asked;
    if (shown_paid != r.money_paid) fault("shows " + std::to_string(shown_paid) + " paid, moved " + std::to_string(r.money_paid) + who);
    if (paid != nullptr) {
      if (paid->money >= asked) fault("a paid line without a short payment" + who);
      if (!contains(paid->text, full_money(paid->money))) fault("paid text: " + paid->text);
      const bool ran_out = contains(paid->text, "가진 돈");
      if (ran_out != (r.short_cause == SHORT_LOSER_MONEY)) fault("short reason: " + paid->text);
      if (ran_out && game.m_money[r.loser_seat] != 0) fault("ran short but still holds money" + who);
      ++(ran_out ? seen.short_loser : seen.short_ceiling);
    }
  }
  if (go_bak != game.isGoBak(game.m_winner)) fault("go-bak lines do not match the hand");
  if (go_bak) ++seen.go_bak;
  if (i != lines.size()) fault("lines after the last loser");
}

struct Run {
  std::string at;
  Seen* seen;
  std::vector<std::string>* faults;
  int hand = 0;

  static void on_boundary(void* self, const HeadlessTable& table, FlowBoundary where) {
    auto* run = static_cast<Run*>(self);
    if (where != FlowBoundary::HandEnd) return;
    ++run->hand;
    const CGameManager& game = table.game();
    if (table.report().winner < 0) return;
    check_hand(game, run->at + " hand " + std::to_string(run->hand), *run->seen, *run->faults);
  }
};

// Plays `hands` hands from a fresh profile at player level `level` with the
// computer levels `ai_code`, checking every settled hand.
void play(int32_t level, int32_t ai_code, int hands, int64_t clock, Seen& seen, std::vector<std::string>& faults) {
  os::MemoryFileStore store;
  simtest::fresh_process(store, clock);
  simtest::load_profile();
  AppManager& profile = *AppManager::GetInstance();
  profile.data.level = level;
  HeadlessTable table(*table_hand(), profile);
  table.set_ai_level_for_new_hands(ai_code);
  Run run{"level " + std::to_string(level) + " ai " + std::to_string(ai_code), &seen, &faults};
  table.set_boundary_hook(&Run::on_boundary, &run);
  table.start_session();
  for (int h = 0; h < hands; ++h) {
    int64_t unlimited = -1;
    table.play_hand(unlimited);
  }
}

// Every tier of the level table, the lowest and highest level included: the
// stake grows from 10 to 10^9 a point, and the seats' start money (the
// refill money of level 0) runs short against the higher stakes.
TEST(ScoreBreakdown, LinesAddUpToWhatTheRulesOwedAndPaidAtEveryLevel) {
  const int32_t levels[] = {0, 8, 9, 27, 54, 90, 135, 189, 252, 324};
  Seen seen;
  std::vector<std::string> faults;
  int64_t clock = kClock;
  for (int32_t level : levels) {
    play(level, ai_level_code(0, 0, 0), 120, clock, seen, faults);
    clock += 7919;
  }
  // The greedy and look-ahead levels go and stop by their own rules.
  play(0, ai_level_code(1, 1, 1), 60, clock, seen, faults);
  play(27, ai_level_code(2, 1, 0), 12, clock + 1, seen, faults);
  for (size_t k = 0; k < faults.size() && k < 20; ++k) ADD_FAILURE() << faults[k];
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults";

  // The runs reached what the breakdown must explain.
  EXPECT_GT(seen.hands, 800);
  EXPECT_GT(seen.go_bak, 0);
  EXPECT_GT(seen.short_loser, 0);
  EXPECT_GT(seen.big_game, 0);
  EXPECT_GT(seen.multiplied, 0);
  std::printf("hands %d, go-bak %d, short %d/%d, big game %d, president %d, floor president %d, three puks %d\n",
              seen.hands, seen.go_bak, seen.short_loser, seen.short_ceiling, seen.big_game,
              seen.fixed[HandEnd::President], seen.fixed[HandEnd::FloorPresident], seen.fixed[HandEnd::ThreePuk]);
}

// Seat 0 cashes a president in hand in (answer 1), and otherwise plays and
// answers as the fixed policy.
class CashesPresidentIn final : public SeatZeroPlayer {
 public:
  explicit CashesPresidentIn(int32_t tag) : plays_(tag) {}
  int32_t card(CGameManager& game, S_AI_DECISION_TIMES* times) override { return plays_.card(game, times); }
  int32_t answer(CGameManager& game, S_AI_DECISION_TIMES* times) override {
    return game.m_question.kind == QUESTION_PRESIDENT ? 1 : seat_zero_answer(game, times);
  }

 private:
  simtest::PlaysTag plays_;
};

// The fixed-score wins, laid out: a president cashed in, a president on the
// floor after the deal and a third puk. Each names its reason and points,
// and its lines add up and multiply like any other win's.
TEST(ScoreBreakdown, FixedScoreWinsGiveTheirReasonAndPoints) {
  auto layout = [](std::vector<int> pile, std::vector<int> floor, std::vector<int> hand0) {
    simtest::Layout l;
    l.pile = std::move(pile);
    l.floor = {std::move(floor)};
    l.hands[0] = std::move(hand0);
    l.hands[1] = {0, 1, 2};
    l.hands[2] = {24, 25, 26};
    return l;
  };
  simtest::Layout third_puk = layout({12, 13, 14, 15, 16, 17, 18, 19, 42}, {40}, {41, 8, 9});
  third_puk.adjust = [](CGamePlayer (&seats)[kGameSeats]) {
    seats[0].puk_count = 2;
    seats[0].first_turn = 0;
  };
  // The president is seen at the turn check of seat 0, after seat 2 played
  // (the pile holds one card for every card in the hands).
  simtest::Layout president = layout({12, 13, 14, 15, 18, 19, 22, 23, 27, 28, 29, 30, 31, 34, 33}, {36}, {8, 9, 10, 11, 37});
  president.hands[1] = {0, 1, 2, 16, 17};
  president.hands[2] = {24, 25, 26, 20, 21};
  president.seat_to_move = 2;
  const struct {
    const char* what;
    simtest::Layout layout;
    int play_picture;  // seat 0's card, -1: the fixed policy's
    HandEnd end;
    const char* reason;
    int points;
  } cases[] = {
      {"president in hand", president, 37, HandEnd::President, "총통:", 10},
      {"president on the floor", layout({12, 13, 14, 15, 16, 17, 18, 19, 32}, {4, 5, 6, 7}, {8, 9, 10}),
       -1, HandEnd::FloorPresident, "바닥 총통:", 3},
      {"third puk", third_puk, 41, HandEnd::ThreePuk, "삼뻑:", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    simtest::TakenBack hand(c.layout, kClock);
    CashesPresidentIn seat_zero(c.play_picture >= 0 ? hand.written.tag_of[c.play_picture] : -1);
    hand.script_seat_zero(&seat_zero);
    ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance())) << "the layout is a playable hand";
    hand.driver.start_session();
    int64_t turns = 2;
    const HandEnd got = hand.driver.play_hand(turns);
    ASSERT_EQ(got, c.end);
    ASSERT_EQ(hand.game.m_winner, 0);
    Seen seen;
    std::vector<std::string> faults;
    check_hand(hand.game, c.what, seen, faults);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    EXPECT_EQ(seen.fixed[c.end], 1);
    const std::vector<BreakdownLine> lines = score_breakdown(hand.game);
    int fixed = 0;
    for (const BreakdownLine& line : lines) {
      if (line.kind != BreakdownKind::Fixed) continue;
      ++fixed;
      EXPECT_EQ(line.points, c.points);
      EXPECT_TRUE(contains(line.text, c.reason)) << line.text;
    }
    EXPECT_EQ(fixed, 1);
  }
}

}  // namespace

namespace {

// A seat record holding the given captured pictures (tag = picture).
CGamePlayer seat_with(std::initializer_list<int> pictures, int goes) {
  CGamePlayer seat;
  seat.init();
  for (int p : pictures) {
    switch (CGameCard::getCardClass(p)) {
      case CARD_KWANG: seat.insert_card_kwang(p, CGameCard::getCardVariant(p)); break;
      case CARD_TEN: seat.insert_card_ten(p, CGameCard::getCardVariant(p)); break;
      case CARD_LINE: seat.insert_card_line(p, CGameCard::getCardVariant(p)); break;
      default: seat.insert_card_pi(p, CGameCard::getCardVariant(p)); break;
    }
  }
  seat.go_count = goes;
  return seat;
}

std::vector<int> pictures_of(int card_class, int variant) {
  std::vector<int> out;
  for (int p = 0; p < kFirstBonusPicture; ++p) {
    if (CGameCard::getCardClass(p) == card_class && CGameCard::getCardVariant(p) == variant) out.push_back(p);
  }
  return out;
}

// The running score's parts add up to the rules' game score, sets are taken
// out of the categories that include them, and the seat record is not
// touched.
TEST(RunningScore, PartsAddUpToTheGameScore) {
  const std::vector<int> birds = pictures_of(CARD_TEN, 1);
  const std::vector<int> red = pictures_of(CARD_LINE, 1);
  ASSERT_EQ(birds.size(), 3u);
  ASSERT_EQ(red.size(), 3u);
  const struct {
    const char* line;
    CGamePlayer seat;
  } cases[] = {
      {"광 0 · 열 0 · 띠 0 · 피 0 = 0점", seat_with({}, 0)},
      {"광 3 · 열 0 · 띠 0 · 피 0 = 3점", seat_with({0, 8, 28}, 0)},
      {"광 0 · 열 0 · 띠 0 · 피 0 · 고도리 5 · 홍단 3 · 고 1 = 9점",
       seat_with({birds[0], birds[1], birds[2], red[0], red[1], red[2]}, 1)},
      {"광 0 · 열 0 · 띠 0 · 피 1 = 1점", seat_with({2, 3, 6, 7, 10, 11, 14, 15, 18, 19}, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const CGamePlayer before = c.seat;
    const RunningScore score = running_score(c.seat);
    EXPECT_EQ(std::memcmp(&before, &c.seat, sizeof before), 0);
    CGamePlayer copy = c.seat;
    EXPECT_EQ(score.total, copy.get_game_score());
    int sum = 0;
    for (int i = 0; i < score.count; ++i) sum += score.parts[i].points;
    EXPECT_EQ(sum, score.total);
    EXPECT_EQ(score.line(), c.line);
  }
}

// The go/stop line: the mover's cards left, and the go-bak risk only while
// going would make it the seat that pays both shares and an opponent scores.
TEST(GoStopPreview, NamesTheCardsLeftAndTheGoBakRisk) {
  const struct {
    const char* what;
    int first_go;
    bool seat1_scores, seat2_scores;
    const char* line;
  } cases[] = {
      {"nobody scores", -1, false, false, "남은 패 2장"},
      {"seat 1 scores", -1, true, false, "남은 패 2장 · 고박 위험: 상대1 3점"},
      {"both score, seat 0 went first", 0, true, true, "남은 패 2장 · 고박 위험: 상대1 3점 · 상대2 1점"},
      {"seat 2 went first", 2, true, true, "남은 패 2장"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGameManager game;
    for (CGamePlayer& seat : game.m_player) seat.init();
    game.m_player[0].cplayer_set_tag_to_own(4, -1);
    game.m_player[0].cplayer_set_tag_to_own(5, -1);
    if (c.seat1_scores) game.m_player[1] = seat_with({0, 8, 28}, 0);
    if (c.seat2_scores) game.m_player[2] = seat_with({2, 3, 6, 7, 10, 11, 14, 15, 18, 19}, 0);
    game.m_turnSeat = 0;
    game.m_firstGoSeat = c.first_go;
    EXPECT_EQ(go_stop_preview(game), c.line);
  }
}

}  // namespace
