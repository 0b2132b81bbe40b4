// Go/stop, settlement, money, statistics, level-up, big game and refills.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "flow/ProfileSteps.h"
#include "platform/bridge/RecordingHost.h"

#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "rules/LevelTable.h"

namespace {

// A won hand settled as the flow settles it: the rules move the money, then
// the profile's part runs and saves.
void settleHand(CGameManager& game) {
  game.payHandResult();
  setGameResult(game, *AppManager::GetInstance(), os::calendar_seconds());
}

constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC

class ResultFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    os::set_fixed_calendar_seconds(kNow);
    os::set_files(&store_);
    app_ = AppManager::GetInstance();
    app_->Reset();
    app_->data.big_game_multiplier = 1;
    app_->data.day_stamp = static_cast<uint32_t>(kNow);
    gm_ = std::make_unique<CGameManager>();
    gm_->init_start(getAiLevel(*AppManager::GetInstance(), -1), os::calendar_seconds());
    card_ = &gm_->m_table;
    for (int t = 0; t < kCardPictures; ++t) card_->card_deck[t] = t;
    gm_->m_seedMoney = 10;
    for (uint64_t& m : gm_->m_money) m = 1000000;
  }
  void TearDown() override {
    os::set_files(nullptr);
    os::set_fixed_calendar_seconds(std::nullopt);
  }

  // Puts captured cards (tag = picture) into a seat's piles by class.
  void gain(int seat, std::initializer_list<int> tags) {
    for (int t : tags) gm_->playerGainSetTag(seat, t, t, CGameCard::getCardClass(t));
  }
  // Ten single pi for a pi score of 1.
  void tenPi(int seat) { gain(seat, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19}); }
  void win(int winner) {
    gm_->m_turnSeat = winner;
    gm_->m_player[winner].current_score = gm_->m_player[winner].get_game_score();
    gm_->buildWinScoreInfo(winner, AppManager::GetInstance()->data.big_game_multiplier);
  }

  os::MemoryFileStore store_;
  AppManager* app_ = nullptr;
  std::unique_ptr<CGameManager> gm_;
  CGameCard* card_ = nullptr;
};

TEST_F(ResultFixture, GoScoreNeedsThreeAndMoreThanTheLastDecision) {
  struct Case { int lastGo, score; bool go; };
  // Each condition fails alone once: 2 beats the last decision of 0 but is below three, and 4
  // reaches three but does not exceed the last decision of 4.
  const Case cases[] = {{0, 2, false}, {0, 3, true}, {4, 4, false}, {4, 5, true}};
  for (const Case& c : cases) {
    gm_->m_player[0].last_go_score = c.lastGo;
    EXPECT_EQ(gm_->isGoScore(0, c.score), c.go) << c.lastGo << " " << c.score;
  }
  // playerSetGoSelect takes just the score and applies it to m_turnSeat, so the turn has to be set
  // before each call.
  gm_->m_turnSeat = 2;
  gm_->playerSetGoSelect(6);
  gm_->m_turnSeat = 1;
  gm_->playerSetGoSelect(4);
  EXPECT_EQ(gm_->m_player[2].last_go_score, 6);
  EXPECT_EQ(gm_->m_firstGoSeat, 2);  // the first go stays
}

// Records are ordered by loser seat with the winner left out: for winner 0, record 0 is seat 1 and
// record 1 is seat 2. Seat 2's single kwang spares it, so it owes 3 x 10 = 30 while seat 1 owes 3
// x 2 x 10 = 60.
TEST_F(ResultFixture, GwangbakChargesOnlyTheLoserWithoutKwang) {
  gain(0, {0, 8, 28});  // three kwang, no rain
  gain(2, {40});
  win(0);
  EXPECT_EQ(gm_->m_scoreInfo[0].loser_seat, 1);
  EXPECT_EQ(gm_->m_scoreInfo[0].gwangbak_mul, 2);
  EXPECT_EQ(gm_->m_scoreInfo[1].loser_seat, 2);
  EXPECT_EQ(gm_->m_scoreInfo[1].gwangbak_mul, 1);
  EXPECT_EQ(gm_->m_scoreInfo[0].winner_score, 3);
  EXPECT_EQ(gm_->m_scoreInfo[0].kwang_score, 3);
  EXPECT_EQ(gm_->m_scoreInfo[0].total_mul, 2);
  EXPECT_EQ(gm_->m_scoreInfo[0].money_owed, 3u * 2u * 10u);
  EXPECT_EQ(gm_->m_scoreInfo[1].money_owed, 3u * 10u);
}

// The doubling has a lower bound as well as an upper one: five pi are charged, while none and six
// both leave the multiplier at 1.
TEST_F(ResultFixture, PibakChargesALoserHoldingOneToFivePi) {
  tenPi(0);
  gain(1, {22, 23, 26, 27, 30});  // five pi
  win(0);
  EXPECT_EQ(gm_->m_scoreInfo[0].pibak_mul, 2);
  EXPECT_EQ(gm_->m_scoreInfo[1].pibak_mul, 1);  // no pi at all
  gain(2, {31, 34, 35, 38, 39, 42});  // six pi
  // Calling win again rebuilds the records from the piles as they now stand, so seat 2's six new
  // pi are taken into account.
  win(0);
  EXPECT_EQ(gm_->m_scoreInfo[1].pibak_mul, 1);
}

TEST_F(ResultFixture, MultipliersOfTheWinner) {
  struct Case { int goCount, shakes, president, nagari, bigGame; bool goBak; int goMul, shakeMul, total; };
  const Case cases[] = {
      {2, 0, 0, 0, 1, false, 1, 1, 1},       {3, 0, 0, 0, 1, false, 2, 1, 2},
      {4, 0, 0, 0, 1, false, 4, 1, 4},       {0, 2, 0, 0, 1, false, 1, 4, 4},
      {0, 0, 4, 0, 1, false, 1, 1, 4},       {0, 0, 0, 1, 1, false, 1, 1, 2},
      {0, 0, 0, 0, 8, false, 1, 1, 8},       {2, 0, 0, 0, 1, true, 4, 1, 4},
      {3, 1, 2, 1, 2, false, 2, 2, 2 * 2 * 2 * 2 * 2},
  };
  for (const Case& c : cases) {
    CGamePlayer& w = gm_->m_player[1];
    w.go_count = c.goCount;
    w.shake_count = c.shakes;
    w.president_mul = c.president;
    gm_->m_nagari = c.nagari;
    app_->data.big_game_multiplier = c.bigGame;
    gm_->m_firstGoSeat = c.goBak ? 0 : -1;
    w.current_score = 5;
    gm_->buildWinScoreInfo(1, AppManager::GetInstance()->data.big_game_multiplier);
    const S_WIN_SCORE_INFO& r = gm_->m_scoreInfo[1];
    EXPECT_EQ(r.go_mul, c.goMul) << "go " << c.goCount;
    EXPECT_EQ(r.shake_mul, c.shakeMul);
    EXPECT_EQ(r.president_mul, c.president > 0 ? c.president : 1);
    EXPECT_EQ(r.nagari_mul, c.nagari ? 2 : 1);
    EXPECT_EQ(r.big_game_mul, c.bigGame);
    EXPECT_EQ(r.spare_mul, 1);
    EXPECT_EQ(r.total_mul, c.total);
    EXPECT_EQ(r.money_owed, 5u * static_cast<uint64_t>(c.total) * 10u);
    EXPECT_EQ(r.go_count, c.goCount);
  }
}

// Seven ten cards score 3 and the godori set adds 5, giving 8. The stored ten_score already
// contains the bonus, so adding godori to it again would count it twice.
TEST_F(ResultFixture, MungbakAndSetBonusesAreCopied) {
  gain(2, {4, 12, 29, 16, 20, 24, 36});  // seven ten cards with the godori birds
  win(2);
  const S_WIN_SCORE_INFO& r = gm_->m_scoreInfo[0];
  EXPECT_EQ(r.mungbak_mul, 2);
  EXPECT_EQ(r.godori, 5);
  EXPECT_EQ(r.ten_score, 3 + 5);
  EXPECT_EQ(r.winner_score, 8);
}

TEST_F(ResultFixture, GoBakLoserPaysBothRecords) {
  gm_->m_firstGoSeat = 1;
  gm_->m_player[2].current_score = 7;
  gm_->m_turnSeat = 2;
  gm_->buildWinScoreInfo(2, AppManager::GetInstance()->data.big_game_multiplier);
  const uint64_t both = gm_->m_scoreInfo[0].money_owed + gm_->m_scoreInfo[1].money_owed;
  settleHand(*gm_);
  EXPECT_EQ(gm_->m_money[0], 1000000u);
  EXPECT_EQ(gm_->m_money[1], 1000000u - both);
  EXPECT_EQ(gm_->m_money[2], 1000000u + both);
  EXPECT_EQ(gm_->m_scoreInfo[0].money_paid, 0u);  // seat 0's record
  EXPECT_EQ(gm_->m_scoreInfo[1].money_paid, both);
  EXPECT_EQ(gm_->m_winner, 2);
  EXPECT_EQ(gm_->m_firstSeat, 2);
}

TEST_F(ResultFixture, GoBakAppliesToFixedScoreWins) {
  gm_->m_firstGoSeat = 0;
  gm_->m_turnSeat = 1;
  gm_->setWinScoreInfoDefult(1, 10);
  EXPECT_EQ(gm_->m_player[1].current_score, 10);
  EXPECT_EQ(gm_->m_scoreInfo[0].total_mul, 1);
  EXPECT_EQ(gm_->m_scoreInfo[0].go_mul, 0);  // cleared, only the four fields set
  EXPECT_EQ(gm_->m_scoreInfo[1].loser_seat, 2);
  EXPECT_EQ(gm_->m_scoreInfo[1].money_owed, 100u);
  settleHand(*gm_);
  EXPECT_EQ(gm_->m_money[0], 1000000u - 200u);
  EXPECT_EQ(gm_->m_money[2], 1000000u);
}

// What settlement keeps in each record for the score breakdown: what was
// asked of the loser, who paid it and why less moved; the cards counted and
// the stake the money owed was computed with.
TEST_F(ResultFixture, RecordsKeepWhatWasAskedWhoPaidAndWhyItFellShort) {
  const struct {
    const char* what;
    int first_go;
    uint64_t money1, money2, money0;  // before the hand; seat 0 wins
    uint64_t asked1, asked2, paid1, paid2;
    int payer1, payer2, cause1, cause2;
  } cases[] = {
      {"in full", -1, 1000000, 1000000, 1000000, 30, 30, 30, 30, 1, 2, SHORT_NONE, SHORT_NONE},
      {"seat 2 runs short", -1, 1000000, 20, 1000000, 30, 30, 30, 20, 1, 2, SHORT_NONE, SHORT_LOSER_MONEY},
      {"the ceiling holds", -1, 1000000, 1000000, kGameMoneyCeiling - 40, 30, 30, 30, 10, 1, 2, SHORT_NONE,
       SHORT_CEILING},
      {"go-bak: seat 2 pays both", 2, 1000000, 1000000, 1000000, 0, 60, 0, 60, 2, 2, SHORT_NONE, SHORT_NONE},
      {"go-bak, short", 1, 45, 1000000, 1000000, 60, 0, 45, 0, 1, 1, SHORT_LOSER_MONEY, SHORT_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gain(0, {0, 8, 28});  // three kwang: 3 points
    gain(1, {40});
    gain(2, {44});        // both losers hold a kwang: no kwang-bak
    gm_->m_firstGoSeat = c.first_go;
    gm_->m_money[0] = c.money0;
    gm_->m_money[1] = c.money1;
    gm_->m_money[2] = c.money2;
    win(0);
    gm_->payHandResult();
    const S_WIN_SCORE_INFO& r1 = gm_->m_scoreInfo[0];
    const S_WIN_SCORE_INFO& r2 = gm_->m_scoreInfo[1];
    EXPECT_EQ(r1.money_asked, c.asked1);
    EXPECT_EQ(r2.money_asked, c.asked2);
    EXPECT_EQ(r1.money_paid, c.paid1);
    EXPECT_EQ(r2.money_paid, c.paid2);
    EXPECT_EQ(r1.payer_seat, c.payer1);
    EXPECT_EQ(r2.payer_seat, c.payer2);
    EXPECT_EQ(r1.short_cause, c.cause1);
    EXPECT_EQ(r2.short_cause, c.cause2);
    for (const S_WIN_SCORE_INFO& r : gm_->m_scoreInfo) {
      EXPECT_EQ(r.kwang_count, 3);
      EXPECT_EQ(r.seed_money, 10u);
      EXPECT_EQ(r.fixed_score, 0);
    }
  }
}

TEST_F(ResultFixture, ALoserPaysWhatItHasAndIsRefilled) {
  gm_->m_money[2] = 700;
  const uint64_t sum = gm_->m_money[0] + gm_->m_money[1] + gm_->m_money[2];
  gm_->m_turnSeat = 0;
  gm_->setWinScoreInfoDefult(0, 100);  // owes 1000
  settleHand(*gm_);
  EXPECT_EQ(gm_->m_scoreInfo[1].money_paid, 700u);
  EXPECT_EQ(gm_->m_money[2], 0u);
  EXPECT_EQ(gm_->m_money[0], 1000000u + 1000u + 700u);
  EXPECT_EQ(gm_->m_money[0] + gm_->m_money[1] + gm_->m_money[2], sum);
  EXPECT_FALSE(gm_->setPasanChk(1));
  EXPECT_TRUE(gm_->setPasanChk(2));
  EXPECT_EQ(gm_->m_money[2], 1000u);  // refill of level 0
}

TEST_F(ResultFixture, EventsArePaidByBothOthers) {
  // Indexed by event number. Event 5 scores nothing, and so does the out-of-range -1 checked after
  // the loop.
  const int scores[] = {5, 10, 5, 20, 20, 0};
  for (int event = 0; event < 6; ++event) {
    EXPECT_EQ(gm_->getEventScore(event), scores[event]);
    // Money is set afresh for each event so the results do not add up. The dearest event costs a
    // payer 20 x 10 = 200, well within 1000; it leaves the payee with 1400 and the others with
    // 800.
    for (uint64_t& m : gm_->m_money) m = 1000;
    gm_->setResultEvent(event, 1);
    EXPECT_EQ(gm_->m_money[1], 1000u + 2u * 10u * static_cast<uint64_t>(scores[event]));
    EXPECT_EQ(gm_->m_money[0], 1000u - 10u * static_cast<uint64_t>(scores[event]));
  }
  EXPECT_EQ(gm_->getEventScore(-1), 0);
}

TEST_F(ResultFixture, HumanWinCountsStreakAndRecords) {
  app_->data.win_streak_code = 2000002;  // seat 2 won twice
  app_->data.best_score = 3;
  app_->data.best_money = 0;
  gm_->m_turnSeat = 0;
  gm_->setWinScoreInfoDefult(0, 10);
  settleHand(*gm_);
  const S_PROFILE_MAIN& p = app_->data;
  EXPECT_EQ(p.win_streak_code, 1);
  EXPECT_EQ(p.wins, 1);
  EXPECT_EQ(p.wins_today, 1);
  EXPECT_EQ(p.best_win_streak, 1);
  EXPECT_EQ(p.hands_played, 1);
  EXPECT_EQ(p.best_score, 10);
  EXPECT_EQ(uint64_t{p.best_money}, 200u);
  EXPECT_EQ(uint64_t{p.total_money_won}, 200u);
  EXPECT_EQ(gm_->m_newRecordKind, 2);  // the money record had no earlier best
  EXPECT_EQ(p.snapshot_state, 0);
  EXPECT_EQ(p.first_seat, 0);
  EXPECT_EQ(uint64_t{p.money[0]}, 1000200u);  // saved with the snapshot

  gm_->m_newRecordKind = 0;
  gm_->setWinScoreInfoDefult(0, 20);
  settleHand(*gm_);
  EXPECT_EQ(app_->data.win_streak_code, 2);
  EXPECT_EQ(app_->data.best_win_streak, 2);
  EXPECT_EQ(gm_->m_newRecordKind, 1);  // money record overrides score record
}

TEST_F(ResultFixture, ComputerWinCountsTheHumansLoss) {
  gm_->m_turnSeat = 1;
  gm_->setWinScoreInfoDefult(1, 20);
  settleHand(*gm_);
  EXPECT_EQ(app_->data.losses, 1);
  EXPECT_EQ(app_->data.losses_today, 1);
  EXPECT_EQ(uint64_t{app_->data.total_money_lost}, 200u);
  EXPECT_EQ(app_->data.win_streak_code, 1000001);
  EXPECT_EQ(app_->data.best_win_streak, 0);
}

TEST_F(ResultFixture, DailyCountersRestartOnANewDay) {
  app_->data.wins_today = 4;
  app_->data.losses_today = 3;
  app_->data.day_stamp = static_cast<uint32_t>(kNow - 86400);
  gm_->m_turnSeat = 2;
  gm_->setWinScoreInfoDefult(2, 3);
  settleHand(*gm_);
  EXPECT_EQ(app_->data.wins_today, 0);
  EXPECT_EQ(app_->data.losses_today, 1);
  EXPECT_EQ(app_->data.day_stamp, static_cast<uint32_t>(kNow));
}

// The day stamp counts seconds unsigned: from 2038 on, two hands of one day
// still count together, and the stamp is saved and read back as it was (the
// same four bytes a signed stamp of that moment had).
TEST_F(ResultFixture, DailyCountersKeepTheirDayFrom2038On) {
  const struct {
    const char* name;
    int64_t now;
  } days[] = {
      {"2026", kNow + 12 * 3600},
      {"the first second past 2^31", 2147483648},
      {"2039", 2200000000},
      {"2106", 4294967000},
  };
  for (const auto& day : days) {
    SCOPED_TRACE(day.name);
    os::set_fixed_calendar_seconds(day.now);
    app_->data.day_stamp = static_cast<uint32_t>(day.now);
    app_->data.losses_today = 0;
    for (int hand = 0; hand < 2; ++hand) {
      os::set_fixed_calendar_seconds(day.now + 60 * hand);
      gm_->m_turnSeat = 1;
      gm_->setWinScoreInfoDefult(1, 20);
      settleHand(*gm_);
    }
    EXPECT_EQ(app_->data.losses_today, 2);
    EXPECT_EQ(int64_t{app_->data.day_stamp}, day.now);

    ASSERT_EQ(app_->Save(), 1);
    std::vector<uint8_t> bytes = *store_.get(kProfileMainFile);
    ProfileStore::Scramble(bytes.data(), bytes.size());
    const int32_t as_signed = static_cast<int32_t>(static_cast<uint32_t>(day.now));
    EXPECT_EQ(std::memcmp(bytes.data() + offsetof(S_PROFILE_MAIN, day_stamp), &as_signed, 4), 0);
    app_->Reset();
    ASSERT_EQ(app_->Load(), 1);
    EXPECT_EQ(int64_t{app_->data.day_stamp}, day.now);
  }
}

TEST_F(ResultFixture, BigGameEndsWithTheHandElseCountdownFalls) {
  app_->data.big_game_multiplier = 8;
  gm_->m_player[0].current_score = 3;
  gm_->m_turnSeat = 0;
  gm_->buildWinScoreInfo(0, AppManager::GetInstance()->data.big_game_multiplier);
  EXPECT_EQ(gm_->m_scoreInfo[0].big_game_mul, 8);
  EXPECT_EQ(gm_->m_scoreInfo[1].total_mul, 8);
  settleHand(*gm_);
  EXPECT_EQ(app_->data.big_game_multiplier, 1);
  EXPECT_EQ(gm_->m_bigGameCountdown, 5);
  settleHand(*gm_);
  EXPECT_EQ(gm_->m_bigGameCountdown, 4);
}

TEST_F(ResultFixture, BigGameOfferedOnlyWhenTheCountdownRanOut) {
  EXPECT_FALSE(setBigGame(*gm_, *AppManager::GetInstance(), os::calendar_seconds()));
  gm_->m_bigGameCountdown = 0;
  const int64_t writes = store_.write_count();
  ASSERT_TRUE(setBigGame(*gm_, *AppManager::GetInstance(), os::calendar_seconds()));
  const int m = app_->data.big_game_multiplier;
  EXPECT_TRUE(m == 2 || m == 4 || m == 8 || m == 16 || m == 32) << m;
  EXPECT_GT(store_.write_count(), writes);
  EXPECT_EQ(gm_->m_randomCounter, 1);
  EXPECT_FALSE(setBigGame(*gm_, *AppManager::GetInstance(), os::calendar_seconds()));  // a big game is already pending
}

TEST_F(ResultFixture, LevelUpOneLevelPerCall) {
  struct Case { int level; uint64_t money; bool up; uint64_t seedAfter; };
  const Case cases[] = {
      {0, 1999, false, 10},
      {0, 2000, true, 20},
      {8, 46000, true, 100},
      {26, 3346000, true, 1000},
      {324, 143522633746000ull, true, 1000000000},
      {400, 143522633746000ull, true, 1000000000},
      {400, 143522633745999ull, false, 10},
  };
  for (const Case& c : cases) {
    app_->data.level = c.level;
    app_->data.money[0] = c.money;
    app_->data.level_up_pending = 0;
    gm_->m_level = c.level;
    gm_->m_seedMoney = 10;
    EXPECT_EQ(setLevelUp(*gm_, *AppManager::GetInstance()), c.up) << c.level;
    EXPECT_EQ(app_->data.level, c.up ? c.level + 1 : c.level);
    EXPECT_EQ(gm_->m_level, app_->data.level);
    EXPECT_EQ(app_->data.level_up_pending, c.up ? 1 : 0);
    EXPECT_EQ(gm_->m_seedMoney, c.seedAfter);
  }
}

TEST_F(ResultFixture, LevelTableRowsThroughTheManager) {
  struct Row { int level; uint64_t seed, goal; };
  const Row rows[] = {{0, 10, 2000},        {9, 100, 76000},           {90, 100000, 2033746000},
                      {324, 1000000000, 143522633746000ull}, {1000, 1000000000, 143522633746000ull}};
  for (const Row& r : rows) {
    EXPECT_EQ(gm_->getSeedMoney(r.level), r.seed);
    EXPECT_EQ(gm_->getGoalMoney(r.level), r.goal);
  }
  gm_->m_level = 9;
  gm_->m_money[1] = 0;
  EXPECT_TRUE(gm_->setPasanChk(1));
  // Level 9 is tier 1 with a stake of 100, so the refill is 100 x 2 x 100 = 20000.
  EXPECT_EQ(gm_->m_money[1], 20000u);
}

// Rows at the tier boundaries of the level table: the stake, the refill and
// how much the goal grows from the level before, written out from the rule
// (tier k, digit d: stake d x 10^(k+1), refill 100 (k+1) x stake, goal step
// 100 x stake x (k+1)(k+2)/2).
TEST(LevelTable, TierBoundaries) {
  struct Row { int level; uint64_t seed, refill, goalStep; };
  // Each digit of tier k lasts k+1 levels, so tier k starts at level 9 x k(k+1)/2: 9, 27, 54, then
  // 252 for tier 7. Level 11 is tier 1, digit 2: stake 2 x 100 = 200, refill 100 x 2 x 200 =
  // 40000, goal step 100 x 200 x 3 = 60000.
  const Row rows[] = {
      {1, 20, 2000, 2000},                          // tier 0, digit 2
      {8, 90, 9000, 9000},                          // tier 0, digit 9
      {9, 100, 20000, 30000},                       // tier 1, digit 1, first of two
      {10, 100, 20000, 30000},                      //               second of two
      {11, 200, 40000, 60000},                      // tier 1, digit 2
      {26, 900, 180000, 270000},                    // tier 1, digit 9, last
      {27, 1000, 300000, 600000},                   // tier 2, digit 1
      {29, 1000, 300000, 600000},                   //   third level of digit 1
      {30, 2000, 600000, 1200000},                  // tier 2, digit 2
      {53, 9000, 2700000, 5400000},                 // tier 2, last
      {54, 10000, 4000000, 10000000},               // tier 3
      {251, 90000000, 63000000000ull, 252000000000ull},     // tier 6, last
      {252, 100000000, 80000000000ull, 360000000000ull},    // tier 7, digit 1
      {323, 900000000, 720000000000ull, 3240000000000ull},  // tier 7, last
      {324, 1000000000, 900000000000ull, 4500000000000ull}, // tier 8
  };
  for (const Row& r : rows) {
    EXPECT_EQ(level_table::seed_money(r.level), r.seed) << r.level;
    EXPECT_EQ(level_table::refill_money(r.level), r.refill) << r.level;
    EXPECT_EQ(level_table::goal_money(r.level) - level_table::goal_money(r.level - 1), r.goalStep) << r.level;
  }
  // The rows check differences between neighbouring levels, so the first goal is needed to anchor
  // the whole series.
  EXPECT_EQ(level_table::goal_money(0), 2000u);
}

TEST_F(ResultFixture, MoneyMovesOnlyFromThePayer) {
  gm_->m_money[0] = 50;
  // The arguments are amount, payee, payer, and the result is what really moved: 50 of the 80
  // asked for.
  EXPECT_EQ(gm_->updateWinMoney(80, 1, 0), 50u);
  EXPECT_EQ(gm_->m_money[0], 0u);
  EXPECT_EQ(gm_->m_money[1], 1000050u);
  EXPECT_EQ(gm_->updateWinMoney(80, 1, 0), 0u);
  // Seat 1 has money, yet a payment to itself moves nothing.
  EXPECT_EQ(gm_->updateWinMoney(80, 1, 1), 0u);
}

// What moves is the least of what is owed, what the payer has and the room
// the payee has below the ceiling: no money is made or lost, and no seat
// ends where the next load would take its money for damaged.
TEST_F(ResultFixture, PaymentsStopAtTheMoneyCeiling) {
  constexpr uint64_t kTop = kGameMoneyCeiling;
  struct Case { uint64_t payee, payer, owed, moved; };
  // Amounts are unsigned, so the order of the checks matters. For a payee above the ceiling,
  // ceiling minus money would wrap to a huge room, and adding a debt of UINT64_MAX to the payee's
  // money would wrap as well.
  const Case cases[] = {
      {kTop - 500, 1000000, 1000, 500},   // room for 500 only
      {kTop - 1000, 1000000, 1000, 1000}, // exactly up to the ceiling
      {kTop, 1000000, 1000, 0},           // no room at all
      {kTop + 5, 1000000, 1000, 0},       // above it (a damaged value) gets nothing
      {kTop - 500, 300, 1000, 300},       // the payer's money is the limit
      {0, kTop, kTop, kTop},              // the whole ceiling in one payment
      {1, kTop, UINT64_MAX, kTop - 1},    // a saturated debt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("payee " + std::to_string(c.payee) + " payer " + std::to_string(c.payer));
    gm_->m_money[0] = c.payee;
    gm_->m_money[1] = c.payer;
    EXPECT_EQ(gm_->updateWinMoney(c.owed, 0, 1), c.moved);
    EXPECT_EQ(gm_->m_money[0], c.payee + c.moved);
    EXPECT_EQ(gm_->m_money[1], c.payer - c.moved);
  }
}

// A win by a seat near the ceiling: the records, the statistics and the
// leaderboard see what was paid, and the next start takes the money back.
TEST_F(ResultFixture, AWinAtTheCeilingIsPaidUpToItAndSurvivesTheNextLoad) {
  bridge::RecordingHost host;
  bridge::ScopedTransport scope(host);
  app_->Load();
  gm_->m_money[0] = kGameMoneyCeiling - 500;
  gm_->m_turnSeat = 0;
  gm_->setWinScoreInfoDefult(0, 100);  // each loser owes 1000
  settleHand(*gm_);
  EXPECT_EQ(gm_->m_scoreInfo[0].money_owed, 1000u);
  EXPECT_EQ(gm_->m_scoreInfo[0].money_paid, 500u);
  EXPECT_EQ(gm_->m_scoreInfo[1].money_paid, 0u);
  EXPECT_EQ(gm_->m_money[0], kGameMoneyCeiling);
  EXPECT_EQ(gm_->m_money[1], 1000000u - 500u);
  EXPECT_EQ(gm_->m_money[2], 1000000u);
  EXPECT_EQ(uint64_t{app_->data.best_money}, 500u);
  EXPECT_EQ(uint64_t{app_->data.total_money_won}, 500u);
  bool best_money_sent = false;
  for (const bridge::RecordingHost::Call& call : host.calls()) {
    if (call.name == "SendLeaderBoard" && call.args.size() == 2 && call.args[0].number == 2) {
      EXPECT_EQ(call.args[1].number, 500);
      best_money_sent = true;
    }
  }
  EXPECT_TRUE(best_money_sent);

  app_->Reset();
  ASSERT_EQ(app_->Load(), 1);
  CGameManager next;
  next.init_start(getAiLevel(*AppManager::GetInstance(), -1), os::calendar_seconds());
  loadGamePlay(next, *AppManager::GetInstance());
  EXPECT_EQ(next.m_money[0], kGameMoneyCeiling);
}

}  // namespace
