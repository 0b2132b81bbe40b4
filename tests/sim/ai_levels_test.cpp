// The computer seats above level 0 on positions from whole hands: they decide
// from the seat's view alone, the look-ahead's copy of the hand plays a turn
// exactly as the game does, and a look-ahead decision replays alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "profile/AppManager.h"
#include "rules/AiGreedy.h"
#include "rules/AiLevel.h"
#include "rules/AiSearch.h"
#include "rules/HandState.h"
#include "rules/InfoSetView.h"
#include "rules/Random.h"
#include "tests/sim/SimSupport.h"
#include "flow/HeadlessTable.h"

namespace {

constexpr int64_t kClock = 1767225600;

struct Position {
  HandState hand;
  int32_t kind;
  int32_t which;
};

// Plays a copy on at level 1 and keeps a copy of the hand at every decision.
class Recorder : public GreedyPlayout {
 public:
  explicit Recorder(std::vector<Position>& out) : out_(out) {}

 protected:
  void seen(const HandState& h, const InfoSetView& view) override { out_.push_back({h, view.kind, view.which}); }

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
    HeadlessTable driver(*CGameManager::GetInstance(), *AppManager::GetInstance());
    driver.set_boundary_hook(
        [](void* context, const HeadlessTable& d, FlowBoundary where) {
          if (where == FlowBoundary::HandEnd) return;
          HandState copy(d.game());
          Recorder recorder(*static_cast<std::vector<Position>*>(context));
          copy.playOut(recorder);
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
int hide_differently(HandState& hand, int32_t seat, uint32_t seed) {
  std::vector<int32_t> tags;
  for (int32_t t = 0; t <= hand.table.card_cursor; ++t) tags.push_back(t);
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s == seat) continue;
    for (const S_OWN_CARD& card : hand.game.m_player[s].own) {
      if (card.tag >= 0 && card.tag < kCardPictures) tags.push_back(card.tag);
    }
  }
  std::vector<int32_t> pics;
  for (const int32_t t : tags) pics.push_back(hand.table.card_deck[t]);
  const std::vector<int32_t> before = pics;
  std::mt19937 random(seed);
  std::shuffle(pics.begin(), pics.end(), random);
  int changed = 0;
  for (size_t i = 0; i < tags.size(); ++i) {
    hand.table.card_deck[tags[i]] = pics[i];
    changed += pics[i] != before[i] ? 1 : 0;
  }
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s == seat) continue;
    hand.game.m_player[s].sort_own_cards(hand.table);
    hand.game.m_player[s].cplayer_set_card_info(false, hand.table);
  }
  return changed;
}

int32_t ask_manager(CGameManager& game, int32_t kind, int32_t which) {
  switch (kind) {
    case AI_DECIDE_FLOOR: return game.getAISelCard(which);
    case AI_DECIDE_CUP: return game.getAIDpi();
    case AI_DECIDE_GO: return game.getAIGo();
    default: return game.getAICard();
  }
}

}  // namespace

// For every decision kind: the same view whatever the hidden cards are, and
// levels 1 and 2 answer alike on both hands, without a draw from the shared
// generator. A seat's own bomb dummies renumbered (as a resume does) leave the
// view as it was.
TEST_F(AiLevels, NoDecisionDependsOnHiddenCards) {
  const std::vector<Position> all = positions(12);
  int perKind[4] = {};
  bool searched[4] = {};
  int compared = 0;
  for (const Position& p : all) {
    if (perKind[p.kind] >= 4) continue;
    ++perKind[p.kind];
    const int32_t seat = p.hand.game.m_turnSeat;
    HandState other = p.hand;
    if (hide_differently(other, seat, static_cast<uint32_t>(compared) + 7u) < 2) continue;
    InfoSetView a;
    InfoSetView b;
    InfoSetView::build(p.hand.game, seat, p.kind, p.which, a);
    InfoSetView::build(other.game, seat, p.kind, p.which, b);
    ASSERT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << "kind " << p.kind;

    HandState renumbered = p.hand;
    for (S_OWN_CARD& card : renumbered.game.m_player[seat].own) {
      if (card.tag >= kTagFirstBombDummy && card.tag < kTagPlayedOut) card.tag += 100;
    }
    InfoSetView c;
    InfoSetView::build(renumbered.game, seat, p.kind, p.which, c);
    ASSERT_EQ(std::memcmp(&a, &c, sizeof(a)), 0);

    // Level 1 on every position; the slower look-ahead on the first of each kind.
    for (const int32_t level : {1, 2}) {
      if (level == 2 && searched[p.kind]) continue;
      if (level == 2) searched[p.kind] = true;
      HandState x = p.hand;
      HandState y = other;
      x.game.m_aiLevel = y.game.m_aiLevel = ai_level_code(level, level, level);
      const int64_t generator = Random::getState();
      const int32_t answerX = ask_manager(x.game, p.kind, p.which);
      const int32_t answerY = ask_manager(y.game, p.kind, p.which);
      EXPECT_EQ(answerX, answerY) << "kind " << p.kind << " level " << level;
      EXPECT_EQ(Random::getState(), generator);
    }
    ++compared;
  }
  for (int kind = 0; kind < 4; ++kind) EXPECT_TRUE(searched[kind]) << "no position of kind " << kind;
}

// The copy's turn step is the game's: from the start of every hand, the copy
// played out by level 1 ends as the driver's hand at level 1 for all three
// seats ends (winner, scores, piles, and money when no big game is on).
TEST_F(AiLevels, CopyPlaysTheHandAsTheGameDoes) {
  CGameManager& game = *CGameManager::GetInstance();
  game.setAiLevelForNewHands(ai_level_code(1, 1, 1));
  struct Run {
    HandState copy;
    bool started = false;
    int32_t bigGame = 1;
  } run;
  HeadlessTable driver(game, *AppManager::GetInstance());
  driver.set_boundary_hook(
      [](void* context, const HeadlessTable& d, FlowBoundary where) {
        auto& r = *static_cast<Run*>(context);
        if (where != FlowBoundary::HandStart) return;
        r.copy = HandState(d.game());
        r.started = true;
        r.bigGame = AppManager::GetInstance()->data.big_game_multiplier;
      },
      &run);
  driver.start_session();
  int compared = 0;
  for (int i = 0; i < 30; ++i) {
    run.started = false;
    int64_t unlimited = -1;
    const HandEnd end = driver.play_hand(unlimited);
    ASSERT_TRUE(run.started);
    if (end == HandEnd::FloorPresident) continue;
    GreedyPlayout policy;
    const PlayoutEnd copyEnd = run.copy.playOut(policy);
    const CGameManager& after = run.copy.game;
    ASSERT_EQ(copyEnd == PlayoutEnd::Nagari, end == HandEnd::Nagari) << "hand " << i;
    EXPECT_EQ(after.m_winner, driver.report().winner) << "hand " << i;
    for (int32_t s = 0; s < kGameSeats; ++s) {
      EXPECT_EQ(after.m_player[s].current_score, game.m_player[s].current_score) << "hand " << i;
      EXPECT_EQ(std::memcmp(after.m_player[s].gain_pi, game.m_player[s].gain_pi, sizeof(game.m_player[s].gain_pi)), 0);
      if (run.bigGame == 1) {
        EXPECT_EQ(after.m_money[s], game.m_money[s]) << "hand " << i << " seat " << s;
      }
    }
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

// A look-ahead decision replays alike, and run in one playout per slice it
// reaches the same outcomes as run at once.
TEST_F(AiLevels, LookAheadReplaysAlikeHoweverSliced) {
  const std::vector<Position> all = positions(3);
  int checked = 0;
  for (const Position& p : all) {
    if (p.kind != AI_DECIDE_CARD || p.hand.game.m_player[p.hand.game.m_turnSeat].own_count < 4) continue;
    InfoSetView view;
    InfoSetView::build(p.hand.game, p.hand.game.m_turnSeat, p.kind, p.which, view);
    AiSearch once;
    once.start(view);
    if (once.candidateCount() < 2) continue;  // a bonus card: nothing to weigh
    ASSERT_TRUE(once.run(-1));
    AiSearch sliced;
    sliced.start(view);
    int slices = 0;
    while (!sliced.run(0)) ++slices;
    EXPECT_GT(slices, 10);
    EXPECT_EQ(sliced.answer(), once.answer());
    for (int32_t i = 0; i < once.candidateCount(); ++i) EXPECT_EQ(sliced.meanOutcome(i), once.meanOutcome(i));
    AiSearch again;
    again.start(view);
    again.run(-1);
    EXPECT_EQ(again.answer(), once.answer());
    if (++checked == 2) break;
  }
  EXPECT_EQ(checked, 2);
}

// A hand cut at a turn boundary is taken back at the levels it was dealt
// with (not the profile's option) and its computer seats decide from there
// exactly as in the unbroken run.
TEST_F(AiLevels, ACutHandResumesAtItsLevelsAndDecidesAlike) {
  constexpr int32_t kCode = ai_level_code(1, 2, 1);
  constexpr int64_t kCutAfter = 7;
  CGameManager& game = *CGameManager::GetInstance();
  game.setAiLevelForNewHands(kCode);
  HandReport unbroken;
  {
    HeadlessTable table(game, *AppManager::GetInstance());
    table.start_session();
    int64_t unlimited = -1;
    table.play_hand(unlimited);
    unbroken = table.report();
  }
  ASSERT_GT(unbroken.turn_count, kCutAfter);

  os::MemoryFileStore store;
  simtest::fresh_process(store, kClock);
  simtest::load_profile();
  CGameManager::GetInstance()->setAiLevelForNewHands(kCode);
  {
    HeadlessTable table(*CGameManager::GetInstance(), *AppManager::GetInstance());
    table.start_session();
    int64_t budget = kCutAfter;
    ASSERT_EQ(table.play_hand(budget), HandEnd::Cut);
  }
  // A new process: the option says level 0, the saved hand says otherwise.
  simtest::fresh_process(store, kClock);
  simtest::load_profile();
  HeadlessTable table(*CGameManager::GetInstance(), *AppManager::GetInstance());
  table.start_session();
  int64_t unlimited = -1;
  const HandEnd end = table.play_hand(unlimited);
  EXPECT_EQ(CGameManager::GetInstance()->m_aiLevel, kCode);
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
