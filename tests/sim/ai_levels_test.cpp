// The computer seats above level 0 on positions from whole hands: they decide
// from the seat's view alone, the look-ahead's copy of the hand plays a turn
// exactly as the game does, and a look-ahead decision replays alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "flow/TableHand.h"
#include "profile/AppManager.h"
#include "rules/AiGreedy.h"
#include "rules/AiLevel.h"
#include "rules/AiSearch.h"
#include "rules/HandEngine.h"
#include "rules/InfoSetView.h"
#include "rules/Random.h"
#include "tests/sim/SimSupport.h"
#include "flow/HeadlessTable.h"

namespace {

constexpr int64_t kClock = 1767225600;

struct Position {
  CGameManager hand;
  int32_t kind;
  int32_t which;
};

// Plays a copy on at level 1 and keeps a copy of the hand at every decision.
class Recorder : public GreedyPlayout {
 public:
  explicit Recorder(std::vector<Position>& out) : out_(out) {}

 protected:
  void seen(const CGameManager& h, const InfoSetView& view) override { out_.push_back({h, view.kind, view.which}); }

 private:
  std::vector<Position>& out_;
};

class AiLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    simtest::fresh_process(store_, kClock);
    simtest::load_profile();
  }
  void TearDown() override { os::set_files(nullptr); }

  // Positions of every decision kind, from `hands` hands played at level 0.
  std::vector<Position> positions(int hands) {
    std::vector<Position> out;
    HeadlessTable driver(*table_hand(), *AppManager::GetInstance());
    driver.set_boundary_hook(
        [](void* context, const HeadlessTable& d, FlowBoundary where) {
          if (where == FlowBoundary::HandEnd) return;
          CGameManager copy = d.game();
          Recorder recorder(*static_cast<std::vector<Position>*>(context));
          playOut(copy, recorder, HandInputs{kClock, 0, 1});
        },
        &out);
    driver.start_session();
    for (int i = 0; i < hands; ++i) {
      int64_t unlimited = -1;
      driver.play_hand(unlimited);
    }
    return out;
  }

  os::MemoryFileStore store_;
};

// The hidden cards (the other hands and the pile) dealt differently: their
// pictures permuted among their tags, the other hands sorted and their card
// facts taken again. Returns how many tags changed picture.
int hide_differently(CGameManager& hand, int32_t seat, uint32_t seed) {
  std::vector<int32_t> tags;
  for (int32_t t = 0; t <= hand.m_table.card_cursor; ++t) tags.push_back(t);
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s == seat) continue;
    for (const S_OWN_CARD& card : hand.m_player[s].own) {
      if (card.tag >= 0 && card.tag < kCardPictures) tags.push_back(card.tag);
    }
  }
  std::vector<int32_t> pics;
  for (const int32_t t : tags) pics.push_back(hand.m_table.card_deck[t]);
  const std::vector<int32_t> before = pics;
  std::mt19937 random(seed);
  std::shuffle(pics.begin(), pics.end(), random);
  int changed = 0;
  for (size_t i = 0; i < tags.size(); ++i) {
    hand.m_table.card_deck[tags[i]] = pics[i];
    changed += pics[i] != before[i] ? 1 : 0;
  }
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s == seat) continue;
    hand.m_player[s].sort_own_cards(hand.m_table);
    hand.m_player[s].cplayer_set_card_info(false, hand.m_table);
  }
  return changed;
}

int32_t ask_manager(CGameManager& game, int32_t kind, int32_t which) {
  switch (kind) {
    case AI_DECIDE_FLOOR: return game.getAISelCard(which, kClock);
    case AI_DECIDE_CUP: return game.getAIDpi(kClock);
    case AI_DECIDE_GO: return game.getAIGo(kClock);
    default: return game.getAICard(kClock);
  }
}

// A slice that is over after every playout.
class OnePlayoutSlices final : public AiSearch::SliceTimer {
 public:
  bool expired() override { return true; }
};

}  // namespace

// For every decision kind: the same view whatever the hidden cards are, and
// levels 1, 2 and 3 answer alike on both hands, without a draw from the shared
// generator. A seat's own bomb dummies renumbered (as a resume does) leave the
// view as it was.
TEST_F(AiLevels, NoDecisionDependsOnHiddenCards) {
  const std::vector<Position> all = positions(12);
  int perKind[4] = {};
  bool searched[4][2] = {};
  int compared = 0;
  for (const Position& p : all) {
    if (perKind[p.kind] >= 4) continue;
    ++perKind[p.kind];
    const int32_t seat = p.hand.m_turnSeat;
    CGameManager other = p.hand;
    if (hide_differently(other, seat, static_cast<uint32_t>(compared) + 7u) < 2) continue;
    InfoSetView a;
    InfoSetView b;
    InfoSetView::build(p.hand, seat, p.kind, p.which, a);
    InfoSetView::build(other, seat, p.kind, p.which, b);
    ASSERT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << "kind " << p.kind;

    CGameManager renumbered = p.hand;
    for (S_OWN_CARD& card : renumbered.m_player[seat].own) {
      if (card.tag >= kTagFirstBombDummy && card.tag < kTagPlayedOut) card.tag += 100;
    }
    InfoSetView c;
    InfoSetView::build(renumbered, seat, p.kind, p.which, c);
    ASSERT_EQ(std::memcmp(&a, &c, sizeof(a)), 0);

    // Level 1 on every position; the slower look-ahead on the first of each kind.
    for (const int32_t level : {1, 2, 3}) {
      if (level >= 2 && searched[p.kind][level - 2]) continue;
      if (level >= 2) searched[p.kind][level - 2] = true;
      CGameManager x = p.hand;
      CGameManager y = other;
      x.m_aiLevel = y.m_aiLevel = ai_level_code(level, level, level);
      const int64_t generator = x.m_random.getState();
      const int32_t answerX = ask_manager(x, p.kind, p.which);
      const int32_t answerY = ask_manager(y, p.kind, p.which);
      EXPECT_EQ(answerX, answerY) << "kind " << p.kind << " level " << level;
      EXPECT_EQ(x.m_random.getState(), generator);
      EXPECT_EQ(x.m_randomCounter, p.hand.m_randomCounter);
    }
    ++compared;
  }
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_TRUE(searched[kind][0] && searched[kind][1]) << "no position of kind " << kind;
  }
}

// The engine against its presenter: from the start of every hand, the bare
// engine, asked each decision as the table asks it (the computer levels and
// seat 0's policy through the game manager, presidents played on, notices
// acknowledged), passes every turn boundary with exactly the hand the flow
// saved there: table, seats (danger flags and score blocks included), money
// and bookkeeping. Across seeds and levels 0 to 3.
class TablePolicy final : public PlayoutPolicy {
 public:
  int32_t decide(const CGameManager& hand, const S_PENDING_DECISION& d) override {
    CGameManager& game = const_cast<CGameManager&>(hand);
    switch (d.kind) {
      case DecisionKind::Card: return game.getAICard(kClock);
      case DecisionKind::Floor: return game.getAISelCard(d.which, kClock);
      case DecisionKind::Cup: return game.getAIDpi(kClock);
      case DecisionKind::GoStop: return game.getAIGo(kClock);
      default: return 0;
    }
  }
};

struct TurnState {
  CGameCard table;
  CGamePlayer seats[kGameSeats];
  uint64_t money[kGameSeats];
  S_HAND_BOOKKEEPING book;
  int32_t random_counter;

  static TurnState of(const CGameManager& game) {
    TurnState state;
    std::memset(static_cast<void*>(&state), 0, sizeof(state));
    std::memcpy(static_cast<void*>(&state.table), &game.m_table, CGameCard::kSnapshotBytes);
    for (int32_t s = 0; s < kGameSeats; ++s) {
      state.seats[s] = game.m_player[s];
      state.money[s] = game.m_money[s];
    }
    state.book = game.bookkeeping();
    state.random_counter = game.m_randomCounter;
    return state;
  }
  bool operator==(const TurnState& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }
};

struct LockstepRun {
  CGameManager start;
  bool started = false;
  std::vector<TurnState> boundaries;
};

// The bare engine from `start` to the hand's end, its hand at every turn
// boundary (a save of a hand to resume).
std::vector<TurnState> engine_boundaries(CGameManager hand, int32_t bigGame) {
  TablePolicy policy;
  // A sink that shows nothing but keeps the seat records as the table has
  // them: the level-2 search hashes them.
  struct Quiet final : HandEventSink {
    void on_event(const HandEvent&) override {}
  } quiet;
  HandEventSink& sink = quiet;
  std::vector<TurnState> out;
  const HandInputs inputs{kClock, 0, bigGame};
  for (int guard = 0; guard < 4096; ++guard) {
    switch (HandEngine::advance(hand, inputs, sink)) {
      case HandStop::Save:
        if (HandEngine::phase(hand) == HandPhase::AfterTurnSave) out.push_back(TurnState::of(hand));
        break;
      case HandStop::Decision: HandEngine::answer(hand, policy.decide(hand, HandEngine::decision(hand))); break;
      case HandStop::HandOver: return out;
      default: break;
    }
  }
  ADD_FAILURE() << "the hand did not end";
  return out;
}

TEST_F(AiLevels, EngineAndPresenterPassEveryTurnAlike) {
  struct Case { int32_t code; int hands; };
  for (const Case c : {Case{ai_level_code(0, 0, 0), 25}, Case{ai_level_code(1, 1, 1), 25},
                       Case{ai_level_code(0, 1, 0), 15}, Case{ai_level_code(2, 1, 0), 2},
                       Case{ai_level_code(3, 1, 0), 1}}) {
    os::MemoryFileStore store;
    simtest::fresh_process(store, kClock);
    simtest::load_profile();
    LockstepRun run;
    HeadlessTable driver(*table_hand(), *AppManager::GetInstance());
    driver.set_ai_level_for_new_hands(c.code);
    driver.set_boundary_hook(
        [](void* context, const HeadlessTable& d, FlowBoundary where) {
          auto& r = *static_cast<LockstepRun*>(context);
          if (where == FlowBoundary::HandStart) {
            r.start = d.game();
            r.started = true;
            r.boundaries.clear();
          } else if (where == FlowBoundary::TurnEnd) {
            r.boundaries.push_back(TurnState::of(d.game()));
          }
        },
        &run);
    driver.start_session();
    int compared = 0;
    for (int i = 0; i < c.hands; ++i) {
      run.started = false;
      const int32_t bigGame = AppManager::GetInstance()->data.big_game_multiplier;
      int64_t unlimited = -1;
      driver.play_hand(unlimited);
      ASSERT_TRUE(run.started);
      const std::vector<TurnState> engine = engine_boundaries(run.start, bigGame);
      ASSERT_EQ(engine.size(), run.boundaries.size()) << "code " << c.code << " hand " << i;
      for (size_t t = 0; t < engine.size(); ++t) {
        ASSERT_TRUE(engine[t] == run.boundaries[t]) << "code " << c.code << " hand " << i << " turn " << t;
      }
      compared += static_cast<int>(engine.size());
    }
    EXPECT_GT(compared, c.hands * 10) << "code " << c.code;
  }
}

// A look-ahead decision (levels 2 and 3) replays alike, and run in one
// playout per slice it reaches the same outcomes as run at once; a search
// that decided another position before carries nothing over.
TEST_F(AiLevels, LookAheadReplaysAlikeHoweverSliced) {
  const std::vector<Position> all = positions(3);
  InfoSetView other;
  InfoSetView::build(all.back().hand, all.back().hand.m_turnSeat, all.back().kind, all.back().which, other);
  for (const AiSearch::Setup* setup : {&AiSearch::kLevel2, &AiSearch::kLevel3}) {
    int checked = 0;
    for (const Position& p : all) {
      if (p.kind != AI_DECIDE_CARD || p.hand.m_player[p.hand.m_turnSeat].own_count < 4) continue;
      InfoSetView view;
      InfoSetView::build(p.hand, p.hand.m_turnSeat, p.kind, p.which, view);
      AiSearch once;
      once.start(view, *setup);
      if (once.candidateCount() < 2) continue;  // a bonus card: nothing to weigh
      ASSERT_TRUE(once.run(nullptr));
      AiSearch sliced;
      sliced.start(view, *setup);
      OnePlayoutSlices onePlayout;
      int slices = 0;
      while (!sliced.run(&onePlayout)) ++slices;
      EXPECT_GT(slices, 10);
      EXPECT_EQ(sliced.answer(), once.answer());
      for (int32_t i = 0; i < once.candidateCount(); ++i) EXPECT_EQ(sliced.meanOutcome(i), once.meanOutcome(i));
      AiSearch again;
      again.start(other, *setup);
      again.run(nullptr);
      again.start(view, *setup);
      again.run(nullptr);
      EXPECT_EQ(again.answer(), once.answer());
      for (int32_t i = 0; i < once.candidateCount(); ++i) EXPECT_EQ(again.meanOutcome(i), once.meanOutcome(i));
      if (++checked == 2) break;
    }
    EXPECT_EQ(checked, 2) << "playouts " << setup->playouts;
  }
}

// A hand cut at a turn boundary is taken back at the levels it was dealt
// with (not the profile's option) and its computer seats decide from there
// exactly as in the unbroken run.
TEST_F(AiLevels, ACutHandResumesAtItsLevelsAndDecidesAlike) {
  constexpr int64_t kCutAfter = 7;
  for (const int32_t kCode : {ai_level_code(1, 2, 1), ai_level_code(1, 3, 1)}) {
    SCOPED_TRACE(kCode);
    os::MemoryFileStore first;
    simtest::fresh_process(first, kClock);
    simtest::load_profile();
    CGameManager& game = *table_hand();
    HandReport unbroken;
    {
      HeadlessTable table(game, *AppManager::GetInstance());
      table.set_ai_level_for_new_hands(kCode);
      table.start_session();
      int64_t unlimited = -1;
      table.play_hand(unlimited);
      unbroken = table.report();
    }
    ASSERT_GT(unbroken.turn_count, kCutAfter);

    os::MemoryFileStore store;
    simtest::fresh_process(store, kClock);
    simtest::load_profile();
    {
      HeadlessTable table(*table_hand(), *AppManager::GetInstance());
      table.set_ai_level_for_new_hands(kCode);
      table.start_session();
      int64_t budget = kCutAfter;
      ASSERT_EQ(table.play_hand(budget), HandEnd::Cut);
    }
    // A new process: the option says level 0, the saved hand says otherwise.
    simtest::fresh_process(store, kClock);
    simtest::load_profile();
    HeadlessTable table(*table_hand(), *AppManager::GetInstance());
    table.start_session();
    int64_t unlimited = -1;
    const HandEnd end = table.play_hand(unlimited);
    EXPECT_EQ(table_hand()->m_aiLevel, kCode);
    const HandReport& resumed = table.report();
    ASSERT_TRUE(resumed.resumed);
    EXPECT_EQ(end, unbroken.end);
    EXPECT_EQ(resumed.winner, unbroken.winner);
    // The budget counts turn boundaries; a bonus card played makes a line of
    // its own, so the resumed lines are the unbroken hand's last ones.
    const int32_t before = unbroken.turn_count - resumed.turn_count;
    ASSERT_GE(before, kCutAfter);
    for (int32_t i = 0; i < resumed.turn_count; ++i) {
      const TurnEntry& a = resumed.turns[i];
      const TurnEntry& b = unbroken.turns[i + before];
      EXPECT_EQ(a.seat, b.seat) << "turn " << i;
      EXPECT_EQ(a.column, b.column) << "turn " << i;
      EXPECT_EQ(a.drawn, b.drawn) << "turn " << i;
    }
    for (int32_t s = 0; s < kGameSeats; ++s) EXPECT_EQ(resumed.money[s], unbroken.money[s]);
  }
}
