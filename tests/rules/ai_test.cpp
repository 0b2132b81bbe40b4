// Decisions of the computer seats: fixed rules and seeded draws.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/os/Clock.h"
#include "rules/CGameManager.h"
#include "rules/Random.h"

namespace {

constexpr int64_t kNow = 1767225600;

// The value a decision drawing once with the manager's counter c must see.
int32_t drawFor(int32_t counter) {
  // Repeats the manager's seeding: clock seconds plus the counter as it stood before the decision,
  // then a single next(). Callers must therefore read m_randomCounter before asking for the
  // decision.
  Random random;
  random.setSeed(kNow + counter);
  return random.next();
}

class AiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    os::set_fixed_calendar_seconds(kNow);
    gm_ = std::make_unique<CGameManager>();
    for (CGamePlayer& p : gm_->m_player) p.init();
  }
  void TearDown() override { os::set_fixed_calendar_seconds(std::nullopt); }

  std::unique_ptr<CGameManager> gm_;
};

}  // namespace

TEST_F(AiFixture, AiLevelIsZero) { EXPECT_EQ(gm_->getSeatAiLevel(gm_->m_turnSeat), 0); }

// Only the higher of the two opponents' scores decides: 0 or less goes, 2 or more stops, exactly 1
// draws. For mover 1 with {0, 9, -3} the best opponent has 0, so the answer is 0 and the counter
// stays put.
TEST_F(AiFixture, GoOrStopFollowsTheBestOpponentScore) {
  struct Case { int mover, scores[3], expected; };  // expected -1: the seeded draw
  const Case cases[] = {
      {1, {0, 9, 0}, 0},   // both opponents at 0: go, whatever the own score
      {1, {0, 9, -3}, 0},
      {1, {2, 9, 0}, 1},   // an opponent at 2: stop
      {2, {0, 7, 0}, 1},
      {0, {50, 0, 1}, -1}, // best opponent at 1: a coin
      {2, {1, 0, 20}, -1},
  };
  for (const Case& c : cases) {
    gm_->m_turnSeat = c.mover;
    for (int s = 0; s < 3; ++s) gm_->m_player[s].current_score = c.scores[s];
    const int32_t counter = gm_->m_randomCounter;
    const int32_t got = gm_->getAIGo(kNow);
    if (c.expected >= 0) {
      EXPECT_EQ(got, c.expected) << "mover " << c.mover;
      EXPECT_EQ(gm_->m_randomCounter, counter);  // no draw made
    } else {
      EXPECT_EQ(got, drawFor(counter) % 2) << "mover " << c.mover;
      EXPECT_EQ(gm_->m_randomCounter, counter + 1);
    }
  }
}

// The clock stands still, so the counter alone varies the seed. The generator's multiplier and
// increment are both odd, so seeds one apart give draws of opposite parity and the coin
// alternates.
TEST_F(AiFixture, CoinGoesBothWaysAcrossDecisions) {
  gm_->m_turnSeat = 0;
  gm_->m_player[1].current_score = 1;
  std::set<int32_t> seen;
  for (int i = 0; i < 40; ++i) seen.insert(gm_->getAIGo(kNow));
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));
}

TEST_F(AiFixture, CardChoiceIsASeededIndexBelowTheHandCount) {
  gm_->m_turnSeat = 2;
  CGamePlayer& p = gm_->m_player[2];
  for (int tag : {4, 9, 17, 30, 41}) p.cplayer_set_tag_to_own(tag, -1);
  // Five tags are held, so the choice is the draw modulo 5, an index into the hand and not a tag.
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) {
    const int32_t counter = gm_->m_randomCounter;
    const int32_t index = gm_->getAICard(kNow);
    ASSERT_EQ(index, drawFor(counter) % 5);
    ASSERT_EQ(gm_->m_randomCounter, counter + 1);
    seen.insert(index);
  }
  EXPECT_EQ(seen.size(), 5u);  // every live entry can be chosen
}

TEST_F(AiFixture, CardChoiceWithOnlyDummiesOrNoCards) {
  gm_->m_turnSeat = 1;
  CGamePlayer& p = gm_->m_player[1];
  p.cplayer_set_tag_to_own(51, -1);
  p.cplayer_set_tag_to_own(52, -1);
  // The entry at index 2 is not live: it must neither be chosen nor widen the range, while the two
  // dummies before it count as cards.
  p.cplayer_set_tag_to_own(1000, 2);
  for (int i = 0; i < 20; ++i) {
    const int32_t index = gm_->getAICard(kNow);
    ASSERT_LT(index, 2);
    EXPECT_GE(p.own[index].tag, kTagFirstBombDummy);
    EXPECT_LT(p.own[index].tag, kTagPlayedOut);
  }
  p.init();
  const int32_t counter = gm_->m_randomCounter;
  EXPECT_EQ(gm_->getAICard(kNow), 0);
  EXPECT_EQ(gm_->m_randomCounter, counter + 1);  // seeded all the same
}

TEST_F(AiFixture, FloorCardChoiceAndCup) {
  std::set<int32_t> seen;
  for (int i = 0; i < 40; ++i) {
    const int32_t counter = gm_->m_randomCounter;
    const int32_t pos = gm_->getAISelCard(i % 2, kNow);
    // The first argument alternates between 0 and 1 here, yet the expected position depends on the
    // draw alone.
    ASSERT_EQ(pos, (drawFor(counter) % 1000) % 2);
    seen.insert(pos);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));

  const int32_t counter = gm_->m_randomCounter;
  EXPECT_EQ(gm_->getAIDpi(kNow), 1);
  EXPECT_EQ(gm_->m_randomCounter, counter + 1);
  // The generator's state after next() equals the value it returned, so this comparison would
  // notice a missing or a second draw, though the answer itself is 1.
  EXPECT_EQ(gm_->m_random.getState(), drawFor(counter));  // seeded, then exactly one draw
}

TEST_F(AiFixture, DecisionsInTheSameSecondSeedDifferently) {
  gm_->getAISelCard(0, kNow);
  const int64_t first = gm_->m_random.getState();
  gm_->getAISelCard(0, kNow);
  EXPECT_NE(gm_->m_random.getState(), first);
  // The first call used counter 0 and the second counter 1, hence drawFor(1).
  EXPECT_EQ(gm_->m_random.getState(), drawFor(1));
}
