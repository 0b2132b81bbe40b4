// Hands laid out card by card in a saved snapshot and taken back by the
// simulator, to reach the rare turns where the table's flow once went wrong:
// a floor president pending while the seat to move also holds a president,
// and a first-turn ddadak whose capture holds the undecided cup.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "flow/ProfileSteps.h"
#include "flow/TableHand.h"
#include "profile/AppManager.h"
#include "tests/sim/LaidOutHand.h"
#include "tests/sim/SimSupport.h"
#include "flow/HeadlessTable.h"

namespace {

constexpr int64_t kClock = 1767225600;

using simtest::Layout;
using simtest::TakenBack;

int card_tags_on_slot(const CGameManager& game, int slot) {
  return game.m_table.get_count_badak_pos_card(slot);
}

// Four cards of month 1 on the floor after the deal, and the seat to move
// holding all four of month 2: the floor president is asked and ends the
// hand with 3 points for that seat; the president in its hand does not
// replace the question (the hand would otherwise go on).
TEST(CraftedHand, FloorPresidentIsAskedOverAPresidentInHand) {
  Layout layout;
  layout.pile = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 32};
  layout.floor = {{4, 5, 6, 7}};
  layout.hands[0] = {8, 9, 10, 11};
  layout.hands[1] = {0, 1, 2, 3};
  layout.hands[2] = {24, 25, 26, 27};
  for (int seat : {0, 1}) {
    SCOPED_TRACE(seat);
    layout.seat_to_move = seat;
    if (seat == 1) std::swap(layout.hands[0], layout.hands[1]);
    TakenBack hand(layout, kClock);
    CGameManager& game = hand.game;
    ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
    EXPECT_EQ(hand.play_turn(), HandEnd::FloorPresident);
    const HandReport& report = hand.driver.report();
    EXPECT_TRUE(report.resumed);
    EXPECT_EQ(report.turn_count, 0);
    EXPECT_EQ(report.winner, seat);
    EXPECT_EQ(report.scores[seat], 3);
    EXPECT_EQ(report.money[seat], 1000u + 2 * 30u);  // 3 points x 10 from each loser
    EXPECT_EQ(game.m_player[seat].president_mul, 0) << "the hand's president was never played on";
  }
}

// Seat 0 on its first turn plays the cup onto the two other pi of its month
// and draws the month's ribbon: a ddadak (event 2) whose capture holds the
// cup while the cup choice is undecided. The human is asked about the cup;
// closing that question keeps the pending event, so the event is paid.
TEST(CraftedHand, FirstDdadakWithTheUndecidedCupIsPaidToTheHuman) {
  Layout layout;
  layout.pile = {12, 13, 14, 15, 16, 33};  // 33 is drawn first
  layout.floor = {{34, 35}};
  layout.hands[0] = {0, 32};
  layout.hands[1] = {1, 2};
  layout.hands[2] = {24, 25};
  TakenBack hand(layout, kClock);
  // Seat 0 plays the cup; the rest of its decisions are the fixed policy's.
  simtest::PlaysTag cup(hand.written.tag_of[32]);
  hand.script_seat_zero(&cup);
  CGameManager& game = hand.game;
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
  ASSERT_EQ(hand.play_turn(), HandEnd::Cut);
  const HandReport& report = hand.driver.report();
  ASSERT_GE(report.turn_count, 1);
  EXPECT_EQ(report.turns[0].seat, 0);
  EXPECT_EQ(report.turns[0].tag, hand.written.tag_of[32]);
  EXPECT_EQ(report.turns[0].drawn, hand.written.tag_of[33]);
  EXPECT_EQ(report.turns[0].result, PLAY_RESULT_DDADAK);
  EXPECT_EQ(game.m_cupChoice, 2);  // the policy's answer: a double pi
  // Event 2 is worth 5 points x 10 from each other seat.
  EXPECT_EQ(report.money[0], 1100u);
  EXPECT_EQ(report.money[1], 950u);
  EXPECT_EQ(report.money[2], 950u);
  EXPECT_TRUE(simtest::table_faults(game, true).empty());
}

// Puks by seat 0, its counters set as earlier turns of the hand left them:
// the month's first card on the floor, the second and third in the hand, the
// fourth drawn. Whichever hand card the policy plays, the turn is a puk.
struct PukCase {
  const char* name;
  bool first_turn;
  int consecutive_before;
  int puks_before;
  HandEnd end;          // Cut: the turn passed
  uint64_t money[kGameSeats];
  int winner_score;     // 0 when nobody won
};

void PrintTo(const PukCase& c, std::ostream* os) { *os << c.name; }

class PukEvents : public testing::TestWithParam<PukCase> {};

TEST_P(PukEvents, RaiseTheirEventAndPayIt) {
  const PukCase& c = GetParam();
  Layout layout;
  layout.pile = {12, 13, 14, 15, 16, 11};  // 11 is drawn first
  layout.floor = {{8}};
  layout.hands[0] = {9, 10};
  layout.hands[1] = {20, 21};
  layout.hands[2] = {24, 25};
  layout.adjust = [&c](CGamePlayer (&seats)[kGameSeats]) {
    seats[0].first_turn = c.first_turn ? 1 : 0;
    seats[0].cont_puk_count = c.consecutive_before;
    seats[0].puk_count = c.puks_before;
  };
  TakenBack hand(layout, kClock);
  CGameManager& game = hand.game;
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
  EXPECT_EQ(hand.play_turn(), c.end);
  const HandReport& report = hand.driver.report();
  ASSERT_EQ(report.turn_count, 1);
  EXPECT_EQ(report.turns[0].result, PLAY_RESULT_PUK);
  for (int s = 0; s < kGameSeats; ++s) EXPECT_EQ(report.money[s], c.money[s]) << "seat " << s;
  EXPECT_EQ(game.m_player[0].puk_count, c.puks_before + 1);
  EXPECT_EQ(game.m_player[0].cont_puk_count, c.consecutive_before + 1);
  if (c.end == HandEnd::ThreePuk) {
    EXPECT_EQ(report.winner, 0);
    EXPECT_EQ(report.scores[0], c.winner_score);
  } else {
    EXPECT_EQ(card_tags_on_slot(game, 0), 3) << "the three cards of the puk stay on the floor";
    EXPECT_EQ(game.m_table.puk_owner[0], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PukEvents,
    testing::Values(
        // Event 0: 5 points from each other seat at 10 a point.
        PukCase{"first_turn", true, 0, 0, HandEnd::Cut, {1100, 950, 950}, 0},
        // Event 1: 10 points.
        PukCase{"second_in_a_row", false, 1, 1, HandEnd::Cut, {1200, 900, 900}, 0},
        PukCase{"second_not_in_a_row", false, 0, 1, HandEnd::Cut, {1000, 1000, 1000}, 0},
        // Events 4 and 3 end the hand with 20 points, paid by both losers.
        PukCase{"third_in_a_row", false, 2, 2, HandEnd::ThreePuk, {1400, 800, 800}, 20},
        PukCase{"third_of_the_hand", false, 0, 2, HandEnd::ThreePuk, {1400, 800, 800}, 20},
        PukCase{"third_of_the_hand_after_one", false, 1, 2, HandEnd::ThreePuk, {1400, 800, 800}, 20}),
    [](const testing::TestParamInfo<PukCase>& info) { return std::string(info.param.name); });

// A capture that empties the floor while the seat keeps a card is a sweep:
// each other seat gives up one pi. With the seat's last card it takes nothing
// extra (and with every hand empty the hand is a nagari).
TEST(CraftedHand, SweepTakesAPiFromEachOtherSeatUnlessItIsTheLastCard) {
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last);
    Layout layout;
    layout.floor = {{10}, {20}};  // a pi of month 2, the ten of month 5
    if (last) {
      layout.pile = {21};
      layout.hands[0] = {9};
      layout.first_seat = 1;  // seats 1 and 2 have played their last cards
    } else {
      layout.pile = {12, 13, 14, 15, 16, 21};  // 21 (month 5) is drawn first
      layout.hands[0] = {8, 9};                 // either takes the pi of month 2
      layout.hands[1] = {24, 25};
      layout.hands[2] = {26, 27};
    }
    layout.captured[1] = {2, 41};  // a single and a double pi
    TakenBack hand(layout, kClock);
    CGameManager& game = hand.game;
    ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
    loadGamePlay(game, *AppManager::GetInstance());  // to read the piles before the turn (the driver takes the hand back again)
    int32_t pi_before[kGameSeats];
    for (int s = 0; s < kGameSeats; ++s) pi_before[s] = game.m_player[s].get_pi_count(true, -1);
    EXPECT_EQ(hand.play_turn(), last ? HandEnd::Nagari : HandEnd::Cut);
    EXPECT_TRUE(game.m_table.isClean());
    // Each other seat gives its least valuable pi, a single.
    const int32_t taken = last ? 0 : 1;
    EXPECT_EQ(game.m_player[1].get_pi_count(true, -1), pi_before[1] - taken);
    EXPECT_EQ(game.m_player[2].get_pi_count(true, -1), pi_before[2] - taken);
    EXPECT_EQ(game.m_player[0].get_pi_count(true, -1), pi_before[0] + 1 + 2 * taken);
    EXPECT_EQ(game.m_sweepFlag, 0) << "the effects consumed it";
  }
}

// A computer seat that reaches a go score with its last card stops without
// asking the computer's rule (which, with both opponents at 0 points, would
// go on).
TEST(CraftedHand, ComputerReachingAGoScoreWithItsLastCardStops) {
  Layout layout;
  layout.seat_to_move = 1;
  layout.pile = {12};
  layout.floor = {{28}};  // the third kwang, no rain
  layout.hands[1] = {29};
  layout.captured[1] = {0, 8};
  layout.captured[0] = {2};
  TakenBack hand(layout, kClock);
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
  ASSERT_EQ(hand.play_turn(), HandEnd::Stop);
  const HandReport& report = hand.driver.report();
  EXPECT_EQ(report.winner, 1);
  EXPECT_EQ(report.scores[1], 3);
  ASSERT_TRUE(report.has_records);
  // Seat 0 holds no kwang: gwangbak doubles its record; seat 2 holds two.
  EXPECT_EQ(report.records[0].loser, 0);
  EXPECT_EQ(report.records[0].total, 2);
  EXPECT_EQ(report.records[0].paid, 60u);
  EXPECT_EQ(report.records[1].loser, 2);
  EXPECT_EQ(report.records[1].total, 1);
  EXPECT_EQ(report.records[1].paid, 30u);
  EXPECT_EQ(report.money[1], 1090u);
}

// Bonus cards played from the hand on the seat's first turn: each goes to
// the seat's pi pile, a card from the pile takes its column and the seat
// plays again, still on its first turn, so the puk that follows is a
// first-turn puk (event 0). Whichever cards the policy picks, the draws are
// 9, then 10 or 11, onto the 8 on the floor.
TEST(CraftedHand, BonusPlaysKeepTheFirstTurn) {
  Layout layout;
  layout.pile = {12, 13, 14, 15, 16, 11, 10, 9};  // 9 is drawn first
  layout.floor = {{8}};
  layout.hands[0] = {48, 49};
  layout.hands[1] = {20, 21};
  layout.hands[2] = {24, 25};
  TakenBack hand(layout, kClock);
  CGameManager& game = hand.game;
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
  ASSERT_EQ(hand.play_turn(), HandEnd::Cut);
  const HandReport& report = hand.driver.report();
  ASSERT_GE(report.turn_count, 2);
  int bonus_plays = 0;
  for (int32_t t = 0; t + 1 < report.turn_count; ++t) {
    EXPECT_EQ(report.turns[t].seat, 0);
    EXPECT_TRUE(report.turns[t].tag == hand.written.tag_of[48] || report.turns[t].tag == hand.written.tag_of[49]);
    EXPECT_EQ(report.turns[t].drawn, -1);
    EXPECT_EQ(report.turns[t].result, -1);
    ++bonus_plays;
  }
  const TurnEntry& play = report.turns[report.turn_count - 1];
  EXPECT_EQ(play.seat, 0);
  EXPECT_EQ(play.result, PLAY_RESULT_PUK);
  EXPECT_EQ(report.money[0], 1100u) << "event 0: the puk was a first-turn puk";
  // The bonus cards played lie in seat 0's pi pile as double pi.
  EXPECT_EQ(game.m_player[0].get_pi_count(true, -1), 2 * bonus_plays);
  EXPECT_EQ(game.m_player[0].first_turn, 0) << "cleared when the turn passed";
  EXPECT_EQ(report.first_seat, 0);
}

// A president in the hand of the seat to move: the computer plays on without
// being asked, and the simulator's policy for the human plays on too; either
// way the president multiplier becomes 2 and the turn is played.
TEST(CraftedHand, PresidentInHandIsPlayedOn) {
  for (int seat : {0, 1}) {
    SCOPED_TRACE(seat);
    Layout layout;
    // One card in the pile for every card still in a hand.
    layout.pile = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    if (seat == 0) layout.pile.push_back(23);
    layout.floor = {{40}};
    layout.seat_to_move = seat;
    layout.first_seat = 0;
    layout.hands[seat] = {8, 9, 10, 11};
    layout.hands[seat == 0 ? 1 : 0] = seat == 0 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1, 2};
    layout.hands[2] = {24, 25, 26, 27};
    TakenBack hand(layout, kClock);
    CGameManager& game = hand.game;
    ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
    ASSERT_EQ(hand.play_turn(), HandEnd::Cut);
    EXPECT_EQ(hand.driver.report().turn_count, 1);
    EXPECT_EQ(hand.driver.report().turns[0].seat, seat);
    EXPECT_EQ(game.m_player[seat].president_mul, 2);
    EXPECT_EQ(game.m_question.kind, QUESTION_NONE);
    // Seat 2 holds four of a month too but was never the seat to move.
    EXPECT_EQ(game.m_player[2].president_mul, 0);
  }
}

// Three cards of a month in the hand: played while the fourth lies on the
// floor it is a bomb (all three leave, two bomb dummy cards take the second
// and third columns, the four cards are taken, each other seat owes a pi);
// otherwise a shake (one card is played). Either raises the shake count.
TEST(CraftedHand, BombAndShakeRaiseTheShakeCount) {
  for (const bool bomb : {true, false}) {
    SCOPED_TRACE(bomb ? "bomb" : "shake");
    Layout layout;
    layout.pile = {12, 13, 14, 15, 16, 17, 18, 19, 36};  // 36 (month 9) is drawn first
    layout.floor = bomb ? std::vector<std::vector<int>>{{11}, {20}} : std::vector<std::vector<int>>{{20}};
    layout.hands[0] = {8, 9, 10};
    layout.hands[1] = {21, 22, 23};
    layout.hands[2] = {24, 25, 26};
    if (!bomb) layout.captured[0] = {11};
    TakenBack hand(layout, kClock);
    CGameManager& game = hand.game;
    ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
    loadGamePlay(game, *AppManager::GetInstance());
    const int32_t pi_of_seat2 = game.m_player[2].get_pi_count(true, -1);
    ASSERT_EQ(hand.play_turn(), HandEnd::Cut);
    const CGamePlayer& seat0 = game.m_player[0];
    EXPECT_EQ(seat0.shake_count, 1);
    EXPECT_EQ(seat0.own_count, 2);
    int dummies = 0;
    for (const S_OWN_CARD& entry : seat0.own) {
      if (entry.tag >= kTagFirstBombDummy && entry.tag < kTagPlayedOut) {
        EXPECT_TRUE(entry.tag == 51 || entry.tag == 52) << entry.tag;
        ++dummies;
      }
    }
    EXPECT_EQ(dummies, bomb ? 2 : 0);
    if (bomb) {
      // The month's four cards are seat 0's; seat 2 gave one single pi.
      for (int picture : {8, 9, 10, 11}) {
        const int tag = hand.written.tag_of[picture];
        bool held = false;
        for (int c = CARD_KWANG; c <= CARD_PI; ++c) {
          for (int i = 0; i < CGamePlayer::gain_capacity(c); ++i) held = held || seat0.getGainValue(c, i, 0) == tag;
        }
        EXPECT_TRUE(held) << "picture " << picture;
      }
      EXPECT_EQ(game.m_player[2].get_pi_count(true, -1), pi_of_seat2 - 1);
    } else {
      EXPECT_EQ(game.m_table.get_count_badak_pos_card(1), 1) << "the shaken card lies alone on the next empty slot";
    }
  }
}

// Seat 0 reaches 3 points with a card left while both opponents stand at 0:
// the settlement records are built as if it stopped, the policy (the
// computer's rule) goes, and the go is recorded: go count 1, the go point in
// the last decision score, seat 0 the first seat to go.
TEST(CraftedHand, GoAtAGoScoreIsRecorded) {
  Layout layout;
  layout.pile = {12, 13, 14, 15, 16, 36};  // 36 (month 9) goes to an empty slot
  layout.floor = {{28}};                  // a kwang of month 7
  layout.hands[0] = {29, 31};             // either takes it
  layout.hands[1] = {20, 21};
  layout.hands[2] = {24, 25};
  layout.captured[0] = {0, 8};            // two kwang, no rain
  TakenBack hand(layout, kClock);
  CGameManager& game = hand.game;
  ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance()));
  ASSERT_EQ(hand.play_turn(), HandEnd::Cut);
  const HandReport& report = hand.driver.report();
  const CGamePlayer& seat0 = game.m_player[0];
  EXPECT_EQ(seat0.go_count, 1);
  EXPECT_EQ(seat0.last_go_score, 4);
  EXPECT_EQ(seat0.current_score, 3);
  EXPECT_EQ(game.m_firstGoSeat, 0);
  EXPECT_EQ(game.m_question.kind, QUESTION_NONE);
  ASSERT_TRUE(report.has_records);
  // Seat 1 holds no kwang (gwangbak doubles), seat 2 holds the other two.
  EXPECT_EQ(report.records[0].loser, 1);
  EXPECT_EQ(report.records[0].total, 2);
  EXPECT_EQ(report.records[0].owed, 60u);
  EXPECT_EQ(report.records[1].loser, 2);
  EXPECT_EQ(report.records[1].owed, 30u);
  EXPECT_EQ(report.records[0].paid + report.records[1].paid, 0u) << "nothing is paid before a stop";
  EXPECT_EQ(game.m_turnSeat, 1);
  EXPECT_EQ(AppManager::GetInstance()->data.first_go_seat, 0);
}

// Bankrupt seats are refilled before the deal with the level's refill money
// and counted in the profile; a counter that a damaged save left at the top
// stays there.
TEST(BetweenHands, BankruptSeatsAreRefilledAndCounted) {
  os::MemoryFileStore store;
  simtest::fresh_process(store, kClock);
  simtest::load_profile();
  S_PROFILE_MAIN& data = AppManager::GetInstance()->data;
  data.money[0] = 0;
  data.money[2] = 0;
  data.level = 9;  // refill money 20000
  data.human_bankruptcies = INT32_MAX;
  data.opponent_bankruptcies = 5;
  AppManager::GetInstance()->Save();

  simtest::fresh_process(store, kClock);
  simtest::load_profile();
  HeadlessTable driver(*table_hand(), *AppManager::GetInstance());
  driver.start_session();
  int64_t turns = 0;
  ASSERT_EQ(driver.play_hand(turns), HandEnd::Cut);
  EXPECT_FALSE(driver.report().resumed);
  EXPECT_EQ(driver.report().money[0], 20000u);
  EXPECT_EQ(driver.report().money[1], 1000u);
  EXPECT_EQ(driver.report().money[2], 20000u);
  EXPECT_EQ(driver.refilled_total(), 40000u);
  EXPECT_EQ(data.human_bankruptcies, INT32_MAX);
  EXPECT_EQ(data.opponent_bankruptcies, 6);
}

}  // namespace
