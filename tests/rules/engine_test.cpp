// The hand engine on laid-out hands, one row per rule case: the seat to move
// plays one card and the engine runs the turn to its saved end. Each row
// names what the turn must capture, what the other seats hand over, the
// resolution code and what is asked on the way; the go-score rows check
// what the hand holds when the go/stop question comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rules/AiGreedy.h"
#include "rules/AiLevel.h"
#include "rules/HandEngine.h"
#include "tests/rules/LaidOutTable.h"

namespace {

constexpr int64_t kSeconds = 1767225600;
constexpr HandInputs kInputs{kSeconds, 0, 1};

using rulestest::Layout;
using rulestest::lay;

class RecordingSink final : public HandEventSink {
 public:
  void on_event(const HandEvent& event) override { events.push_back(event); }
  bool saw(HandEventKind kind) const {
    return std::any_of(events.begin(), events.end(), [kind](const HandEvent& e) { return e.kind == kind; });
  }
  std::vector<HandEvent> events;
};

// The hand column holding picture `pic` for the seat to move.
int32_t column_of(const CGameManager& game, int pic) {
  const CGamePlayer& player = game.m_player[game.m_turnSeat];
  for (int32_t i = 0; i < CGamePlayer::kOwnCards; ++i) {
    if (game.m_table.get_pic_by_tag(player.own[i].tag) == pic) return i;
  }
  return -1;
}

// Pictures in a seat's captured piles, sorted.
std::vector<int> captured(const CGameManager& game, int32_t seat) {
  std::vector<int> out;
  const CGamePlayer& player = game.m_player[seat];
  for (int32_t c = CARD_KWANG; c <= CARD_PI; ++c) {
    const S_GAIN_CARD* pile = player.gain_pile(c);
    for (int32_t i = 0; i < CGamePlayer::gain_capacity(c); ++i) {
      if (pile[i].tag >= 0) out.push_back(game.m_table.get_pic_by_tag(pile[i].tag));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Plays `pic` and runs the turn to its next stop that is not a Step: every
// decision but the floor choice (answered `floor`) acknowledged; returns the
// decisions asked on the way.
std::vector<DecisionKind> play_turn(CGameManager& game, int pic, RecordingSink& sink, int32_t floor = 0,
                                    HandStop until = HandStop::Save) {
  std::vector<DecisionKind> asked;
  HandEventSink& events = sink;
  EXPECT_EQ(HandEngine::advance(game, kInputs, events), HandStop::Decision);
  EXPECT_EQ(HandEngine::decision(game).kind, DecisionKind::Card);
  HandEngine::answer(game, column_of(game, pic));
  for (int guard = 0; guard < 64; ++guard) {
    const HandStop stop = HandEngine::advance(game, kInputs, events);
    if (stop == HandStop::HandOver || (stop == until && until != HandStop::Decision)) return asked;
    if (stop != HandStop::Decision) continue;
    const S_PENDING_DECISION d = HandEngine::decision(game);
    asked.push_back(d.kind);
    if (until == HandStop::Decision && d.kind == DecisionKind::GoStop) return asked;
    HandEngine::answer(game, d.kind == DecisionKind::Floor ? floor : 0);
  }
  ADD_FAILURE() << "the turn did not end";
  return asked;
}

int32_t played_result(const RecordingSink& sink) {
  for (const HandEvent& e : sink.events) {
    if (e.kind == HandEventKind::Played && e.c >= 0) return e.d;
  }
  return -100;
}

struct TurnCase {
  const char* name;
  Layout layout;
  int play;
  std::vector<int> captured;         // the mover's piles after the turn
  int32_t result;                    // resolution code of the play
  int32_t pi_from_each;              // pi cards each other seat handed over
  std::vector<DecisionKind> asked;   // decisions after the card
  int32_t floor_answer = 0;
};

// Seat 1 moves; seats 0 and 2 each hold two plain pi (pictures 2, 3 and 6, 7)
// to hand over.
Layout base() {
  Layout l;
  l.captured[0] = {2, 3};
  l.captured[2] = {6, 7};
  return l;
}

Layout with(Layout l, std::vector<int> hand, std::vector<std::vector<int>> floor, std::vector<int> pile) {
  l.hands[1] = std::move(hand);
  l.floor = std::move(floor);
  l.pile = std::move(pile);
  l.hands[0] = {40, 41, 42};
  l.hands[2] = {44, 45, 46};
  return l;
}

std::vector<TurnCase> turn_cases() {
  return {
      {"one_match", with(base(), {8, 20, 24}, {{9}}, {28}), 8, {8, 9}, PLAY_RESULT_NONE, 0, {}},
      {"kiss", with(base(), {8, 20, 24}, {{12}}, {9}), 8, {8, 9}, PLAY_RESULT_KISS, 1, {}},
      {"puk", with(base(), {8, 20, 24}, {{9}}, {10}), 8, {}, PLAY_RESULT_PUK, 0, {DecisionKind::Notice}},
      {"ddadak", with(base(), {8, 20, 24}, {{9, 10}, {12}}, {11}), 8, {8, 9, 10, 11}, PLAY_RESULT_DDADAK, 1,
       {DecisionKind::Notice}},
      {"sweep", with(base(), {8, 20, 24}, {{9}, {21}}, {22}), 8, {8, 9, 21, 22}, PLAY_RESULT_NONE, 1, {}},
      {"bomb", with(base(), {8, 9, 10, 24}, {{11}}, {28}), 8, {8, 9, 10, 11}, PLAY_RESULT_NONE, 1, {}},
      {"floor_choice", with(base(), {8, 20, 24}, {{9, 10}}, {28}), 8, {8, 10}, PLAY_RESULT_NONE, 0,
       {DecisionKind::Floor}, 1},
      {"eats_own_puk_none_owed_last", with(base(), {8}, {{9, 10, 11}}, {28}), 8, {8, 9, 10, 11}, PLAY_RESULT_NONE, 0,
       {}},
  };
}

}  // namespace

TEST(HandEngineTurn, EachRuleCaseOfAPlay) {
  for (const TurnCase& c : turn_cases()) {
    SCOPED_TRACE(c.name);
    CGameManager game;
    lay(c.layout, game);
    RecordingSink sink;
    const std::vector<DecisionKind> asked = play_turn(game, c.play, sink, c.floor_answer);
    EXPECT_EQ(HandEngine::phase(game), HandPhase::AfterTurnSave);
    EXPECT_EQ(HandEngine::saveState(game), 1);
    EXPECT_EQ(game.m_turnSeat, 2) << "the turn passed";
    EXPECT_EQ(captured(game, 1).size() - c.captured.size(), static_cast<size_t>(2 * c.pi_from_each));
    std::vector<int> mine = captured(game, 1);
    for (int p : c.captured) {
      const auto it = std::find(mine.begin(), mine.end(), p);
      EXPECT_NE(it, mine.end()) << "picture " << p;
      if (it != mine.end()) mine.erase(it);
    }
    EXPECT_EQ(captured(game, 0).size(), static_cast<size_t>(2 - c.pi_from_each));
    EXPECT_EQ(captured(game, 2).size(), static_cast<size_t>(2 - c.pi_from_each));
    EXPECT_EQ(played_result(sink), c.result);
    EXPECT_EQ(asked, c.asked);
  }
}

// A puk leaves the slot marked with the seat and counts; a bomb leaves two
// dummy cards and counts as a shake; the human's choice between two alike
// floor cards is not asked.
TEST(HandEngineTurn, MarksCountsAndTheHumansAlikeChoice) {
  {
    CGameManager game;
    lay(with(base(), {8, 20, 24}, {{9}}, {10}), game);
    RecordingSink sink;
    play_turn(game, 8, sink);
    EXPECT_EQ(game.m_table.puk_owner[0], 1);
    EXPECT_EQ(game.m_player[1].puk_count, 1);
    EXPECT_EQ(game.m_player[1].cont_puk_count, 1);
    EXPECT_TRUE(sink.saw(HandEventKind::Puk));
  }
  {
    CGameManager game;
    lay(with(base(), {8, 9, 10, 24}, {{11}}, {28}), game);
    RecordingSink sink;
    play_turn(game, 8, sink);
    EXPECT_EQ(game.m_player[1].shake_count, 1);
    EXPECT_EQ(game.playerOwnCountCard(1), 3) << "one card and two bomb dummy cards";
    EXPECT_TRUE(sink.saw(HandEventKind::Bomb));
  }
  {
    Layout l = with(base(), {8, 20, 24}, {{10, 11}}, {28});
    std::swap(l.hands[0], l.hands[1]);
    l.seat = 0;
    l.captured[0].clear();
    l.captured[1] = {2, 3};
    CGameManager game;
    lay(l, game);
    RecordingSink sink;
    const std::vector<DecisionKind> asked = play_turn(game, 8, sink);
    EXPECT_TRUE(asked.empty()) << "two plain pi: nothing to ask";
    EXPECT_EQ(captured(game, 0), (std::vector<int>{8, 11}));
  }
}

// At a go score a computer seat's question comes on a step of its own, and by
// then the losers' danger flags of the settlement records are set: the
// snapshot saved at its go holds them.
TEST(HandEngineTurn, ComputerGoScoreMarksDangerBeforeTheQuestion) {
  Layout l = with(base(), {8, 20, 24}, {{9}}, {36});
  l.captured[1] = {0, 28};  // two kwang: the third makes 3 points
  CGameManager game;
  lay(l, game);
  RecordingSink sink;
  play_turn(game, 8, sink, 0, HandStop::Decision);
  EXPECT_EQ(HandEngine::decision(game).kind, DecisionKind::GoStop);
  EXPECT_EQ(HandEngine::decision(game).popup, 0);
  EXPECT_GE(game.m_player[1].current_score, 3);
  EXPECT_EQ(game.m_engine.last_step, HandPhase::ResultGo) << "asked on a step after the score check";
  for (int32_t loser : {0, 2}) {
    EXPECT_EQ(game.m_player[loser].warn_flag[WARN_GWANGBAK], 1) << "seat " << loser << " holds no kwang";
  }
  EXPECT_TRUE(sink.saw(HandEventKind::RecordsBuilt));
}

// Whenever the table is told the scores changed, every seat's score block is
// what scoring it afresh gives (the refresh skips seats it may skip, never
// one whose piles moved), over whole hands of play.
TEST(HandEngineHand, ScoreBlocksAreCurrentAtEveryRefresh) {
  class CheckingSink final : public HandEventSink {
   public:
    explicit CheckingSink(const CGameManager& hand) : hand_(hand) {}
    void on_event(const HandEvent& event) override {
      if (event.kind != HandEventKind::ScoresRefreshed) return;
      ++refreshes;
      for (int32_t s = 0; s < kGameSeats; ++s) {
        CGamePlayer fresh = hand_.m_player[s];
        fresh.get_game_score();
        if (std::memcmp(&fresh.score, &hand_.m_player[s].score, sizeof(S_SCORE_INFO)) != 0) ++stale;
      }
    }
    int refreshes = 0;
    int stale = 0;

   private:
    const CGameManager& hand_;
  };
  GreedyPlayout policy;
  for (int64_t seconds = kSeconds; seconds < kSeconds + 40; ++seconds) {
    CGameManager hand;
    for (uint64_t& money : hand.m_money) money = 1000000;
    hand.m_seedMoney = 100;
    const HandInputs inputs{seconds, ai_level_code(1, 1, 1), 1};
    HandEngine::startNewHand(hand, inputs);
    CheckingSink checking(hand);
    HandEventSink& sink = checking;
    bool over = false;
    for (int guard = 0; guard < 4096 && !over; ++guard) {
      switch (HandEngine::advance(hand, inputs, sink)) {
        case HandStop::Decision: HandEngine::answer(hand, policy.decide(hand, HandEngine::decision(hand))); break;
        case HandStop::HandOver: over = true; break;
        default: break;
      }
    }
    ASSERT_TRUE(over) << "seconds " << seconds;
    EXPECT_GT(checking.refreshes, 0);
    EXPECT_EQ(checking.stale, 0) << "seconds " << seconds;
  }
}
