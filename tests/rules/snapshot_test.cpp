// The hand snapshot: saving and resuming a hand, the check of a restored
// hand, and what a damaged save file turns into.
#include <cstddef>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "flow/ProfileSteps.h"
#include "platform/bridge/RecordingHost.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "flow/HeadlessTable.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "rules/LevelTable.h"

namespace {

constexpr int64_t kNow = 1767225600;

// Hands played through the hand flow (seat 0 by the fixed policy); a new
// table visit takes the hand back from the profile, as the game does.
class FlowRun {
 public:
  explicit FlowRun(CGameManager& gm) : table_(gm, *AppManager::GetInstance()) {
    table_.start_session();
    table_.set_boundary_hook(&FlowRun::on, this);
  }

  // Plays until `turns` turn boundaries have passed (negative: to the end of
  // the hand); `at_turn_end` runs at every turn boundary.
  HandEnd play(int64_t turns, std::function<void()> at_turn_end = {}) {
    at_turn_end_ = std::move(at_turn_end);
    return table_.play_hand(turns);
  }

  const HeadlessTable& table() const { return table_; }

 private:
  static void on(void* self, const HeadlessTable&, FlowBoundary where) {
    auto* run = static_cast<FlowRun*>(self);
    if (where == FlowBoundary::TurnEnd && run->at_turn_end_) run->at_turn_end_();
  }

  HeadlessTable table_;
  std::function<void()> at_turn_end_;
};

bool isWin(HandEnd end) { return end != HandEnd::Nagari && end != HandEnd::Cut && end != HandEnd::None; }

uint64_t moneySum(const CGameManager& gm) { return gm.m_money[0] + gm.m_money[1] + gm.m_money[2]; }

class SnapshotFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    os::set_fixed_calendar_seconds(kNow);
    os::set_files(&store_);
    app_ = AppManager::GetInstance();
    app_->Reset();
    app_->Load();  // a new profile, written at once
    gm_ = std::make_unique<CGameManager>();
    loadGamePlay(*gm_, *AppManager::GetInstance());
  }
  void TearDown() override {
    os::set_files(nullptr);
    os::set_fixed_calendar_seconds(std::nullopt);
  }

  // Plays from a new hand to its k-th turn boundary (a state-1 save).
  bool playToBoundary(int k, int64_t clock) {
    os::set_fixed_calendar_seconds(clock);
    app_->data.snapshot_state = 0;
    FlowRun run(*gm_);
    return run.play(k) == HandEnd::Cut && app_->data.snapshot_state == 1;
  }

  // Restarts the process: the profile from its file into a fresh manager.
  std::unique_ptr<CGameManager> restart() {
    app_->Reset();
    app_->Load();
    auto gm = std::make_unique<CGameManager>();
    loadGamePlay(*gm, *AppManager::GetInstance());
    return gm;
  }

  os::MemoryFileStore store_;
  AppManager* app_ = nullptr;
  std::unique_ptr<CGameManager> gm_;
};

TEST_F(SnapshotFixture, WholeHandsKeepEveryCardInOnePlaceAndMoneyConstant) {
  int wins = 0, nagari = 0, boundaries = 0;
  FlowRun run(*gm_);
  for (int hand = 0; hand < 150; ++hand) {
    os::set_fixed_calendar_seconds(kNow + hand * 7);
    // The refills of the checks between hands come before the deal.
    ASSERT_EQ(run.play(0), HandEnd::Cut) << "hand " << hand;
    const uint64_t before = moneySum(*gm_);
    ASSERT_TRUE(gm_->checkCurrentHand()) << "after the deal of hand " << hand;
    const HandEnd end = run.play(-1, [&] {
      ++boundaries;
      ASSERT_TRUE(gm_->checkCurrentHand()) << "hand " << hand;
      ASSERT_TRUE(checkGamePlay(*AppManager::GetInstance())) << "hand " << hand;
      ASSERT_EQ(moneySum(*gm_), before);
    });
    (isWin(end) ? wins : nagari)++;
    EXPECT_EQ(moneySum(*gm_), before) << "hand " << hand;
    EXPECT_EQ(app_->data.snapshot_state, 0);
  }
  EXPECT_GT(wins, 100);
  EXPECT_GT(boundaries, 1000);
}

TEST_F(SnapshotFixture, ResumedHandIsTheSavedOne) {
  for (int k : {0, 1, 5, 11}) {
    ASSERT_TRUE(playToBoundary(k, kNow + 3)) << k;
    CGameCard table = gm_->m_table;
    CGamePlayer seats[kGameSeats];
    std::memcpy(static_cast<void*>(seats), gm_->m_player, sizeof(seats));
    const int turnSeat = gm_->m_turnSeat;
    const uint64_t money[3] = {gm_->m_money[0], gm_->m_money[1], gm_->m_money[2]};
    Random random;
    gm_->m_table.init_game(random, kNow);  // the hand in memory is lost

    auto resumed = restart();
    ASSERT_TRUE(isResumable(*AppManager::GetInstance()));
    ASSERT_TRUE(resumed->checkCurrentHand());
    EXPECT_EQ(std::memcmp(&resumed->m_table, &table, CGameCard::kSnapshotBytes), 0);
    // Bomb dummy cards get fresh tags; compare with the saved hand renumbered.
    std::memcpy(static_cast<void*>(gm_->m_player), seats, sizeof(seats));
    gm_->renumberBombCards();
    EXPECT_EQ(std::memcmp(resumed->m_player, gm_->m_player, sizeof(seats)), 0);
    EXPECT_EQ(resumed->m_turnSeat, turnSeat);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(resumed->m_money[s], money[s]);
    EXPECT_EQ(resumed->m_question.kind, -1);
    EXPECT_EQ(resumed->m_winner, -1);
    EXPECT_EQ(resumed->m_seedMoney, 10u);
    gm_ = std::move(resumed);
  }
}

TEST_F(SnapshotFixture, SettledHandStartsANewOneWithTheWinnerFirst) {
  int64_t clock = kNow;
  for (;; ++clock) {
    os::set_fixed_calendar_seconds(clock);
    app_->data.snapshot_state = 0;
    FlowRun run(*gm_);
    if (isWin(run.play(-1))) break;
  }
  const int winner = gm_->m_winner;
  auto next = restart();
  EXPECT_FALSE(isResumable(*AppManager::GetInstance()));
  EXPECT_EQ(next->m_firstSeat, winner);
  next->init_start(getAiLevel(*AppManager::GetInstance(), -1), os::calendar_seconds());
  EXPECT_EQ(next->m_turnSeat, winner);
}

TEST_F(SnapshotFixture, MoneyAboveTheCeilingIsRepairedEverywhere) {
  ASSERT_TRUE(playToBoundary(2, kNow));
  app_->data.level = 9;
  app_->data.money[2] = kGameMoneyCeiling + 1;
  app_->data.money[1] = kGameMoneyCeiling;
  app_->Save();
  auto gm = restart();
  EXPECT_TRUE(isResumable(*AppManager::GetInstance()));
  EXPECT_EQ(gm->m_money[2], level_table::refill_money(9));
  EXPECT_EQ(uint64_t{app_->data.money[2]}, level_table::refill_money(9));
  EXPECT_EQ(gm->m_money[1], kGameMoneyCeiling);
  EXPECT_EQ(gm->m_seedMoney, 100u);
}

// A damaged snapshot is dropped; money, level, statistics and options stay.
// The drop is said (standard error and a toast) and the damaged file is kept
// aside as a copy, byte for byte.
TEST_F(SnapshotFixture, DamagedSnapshotsAreDropped) {
  struct Damage {
    const char* name;
    void (*apply)(S_PROFILE_MAIN&);
  };
  const Damage damages[] = {
      {"floor_tag_out_of_range", [](S_PROFILE_MAIN& p) { p.table_block[51 + 8 * 11] = 77; }},
      {"pile_tag_twice", [](S_PROFILE_MAIN& p) { p.table_block[51] = 0; }},
      {"deck_picture_twice", [](S_PROFILE_MAIN& p) { p.table_block[1] = p.table_block[2]; }},
      {"cursor_off_by_one", [](S_PROFILE_MAIN& p) { p.table_block[175] -= 1; }},
      {"seat_to_move", [](S_PROFILE_MAIN& p) { p.seat_to_move = 3; }},
      {"first_go_seat", [](S_PROFILE_MAIN& p) { p.first_go_seat = -2; }},
      {"cup_choice", [](S_PROFILE_MAIN& p) { p.cup_choice = 7; }},
      {"hand_count", [](S_PROFILE_MAIN& p) { p.seat_block[1][146] += 1; }},
      {"go_count", [](S_PROFILE_MAIN& p) { p.seat_block[0][149] = 1000000; }},
      {"hand_tag_in_two_places", [](S_PROFILE_MAIN& p) { p.seat_block[2][0] = p.seat_block[1][0]; }},
      {"hand_entry_never_filled", [](S_PROFILE_MAIN& p) { p.seat_block[1][0] = -1; }},
      {"played_out_before_live",
       [](S_PROFILE_MAIN& p) {
         // The first played-out entry of the seat that moved last, swapped whole to the front.
         int32_t* own = p.seat_block[(p.seat_to_move + 2) % 3];
         for (int i = 0; i < 4; ++i) std::swap(own[i], own[4 * own[146] + i]);
       }},
      {"puk_owner", [](S_PROFILE_MAIN& p) { p.table_block[147] = 9; }},
      // Trackers that disagree with the captured cards (a set counted past
      // its cards once play goes on).
      {"out_card_mark_flipped",
       [](S_PROFILE_MAIN& p) { reinterpret_cast<uint8_t*>(&p)[offsetof(S_PROFILE_MAIN, table_block) + 704] ^= 1; }},
      {"hongdan_count_beyond_captures", [](S_PROFILE_MAIN& p) { p.table_block[161] += 1; }},
      {"godori_alert_pending", [](S_PROFILE_MAIN& p) { p.table_block[159 + 3 * 4 + 3] = 1; }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    ASSERT_TRUE(playToBoundary(3, kNow + 11));
    app_->data.level = 4;
    app_->data.wins = 17;
    app_->data.game_speed = 1;
    app_->data.money[0] = 123456;
    d.apply(app_->data);
    app_->Save();
    const std::vector<uint8_t> damaged_file = *store_.get(kProfileMainFile);
    bridge::RecordingHost host;
    bridge::ScopedTransport scope(host);
    testing::internal::CaptureStderr();
    auto gm = restart();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string(kProfileMainFile) + " cannot be continued"), std::string::npos) << said;
    EXPECT_NE(said.find("kept as " + app_->kept_aside_name()), std::string::npos) << said;
    ASSERT_NE(store_.get(app_->kept_aside_name()), nullptr) << app_->kept_aside_name();
    EXPECT_EQ(*store_.get(app_->kept_aside_name()), damaged_file);
    EXPECT_EQ(*store_.get(kProfileMainFile), damaged_file) << "the profile's own file stays";
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].name, "ShowToast");
    EXPECT_EQ(host.calls()[0].args.at(0).text, kSavedHandDroppedToast);
    EXPECT_FALSE(isResumable(*AppManager::GetInstance()));
    EXPECT_EQ(app_->data.snapshot_state, 0);
    EXPECT_EQ(gm->m_money[0], 123456u);
    EXPECT_EQ(gm->m_level, 4);
    EXPECT_EQ(app_->data.wins, 17);
    EXPECT_EQ(app_->data.game_speed, 1);
    EXPECT_TRUE(gm->m_turnSeat >= 0 && gm->m_turnSeat < 3);
    EXPECT_TRUE(gm->m_firstGoSeat >= -1 && gm->m_firstGoSeat < 3);
    // A new hand from the dropped snapshot is a sound one.
    gm_ = std::move(gm);
    FlowRun run(*gm_);
    EXPECT_EQ(run.play(0), HandEnd::Cut);
    EXPECT_FALSE(run.table().report().resumed);
    EXPECT_TRUE(gm_->checkCurrentHand());
  }
}

// Any single damaged field either drops the snapshot or leaves a hand that
// plays to its end with every card in one place; random records never crash.
TEST_F(SnapshotFixture, ArbitraryDamageNeverMakesAnImpossibleHand) {
  std::mt19937 rng(12345);
  ASSERT_TRUE(playToBoundary(4, kNow + 5));
  S_PROFILE_MAIN valid = app_->data;
  int resumed = 0, dropped = 0;
  for (int i = 0; i < 1500; ++i) {
    S_PROFILE_MAIN damaged = valid;
    int32_t* words = reinterpret_cast<int32_t*>(&damaged);
    const size_t word = rng() % (offsetof(S_PROFILE_MAIN, big_game_multiplier) / 4);
    const int32_t values[] = {-1, 0, 1, 2, 3, 50, 51, 1000, static_cast<int32_t>(rng()), words[word] + 1};
    words[word] = values[rng() % 10];
    if (i % 10 == 0) {
      uint8_t* bytes = reinterpret_cast<uint8_t*>(&damaged);
      for (size_t b = 0; b < sizeof(damaged); ++b) bytes[b] = static_cast<uint8_t>(rng());
    }
    app_->data = damaged;
    gm_ = std::make_unique<CGameManager>();
    loadGamePlay(*gm_, *AppManager::GetInstance());
    for (int s = 0; s < 3; ++s) ASSERT_LE(gm_->m_money[s], kGameMoneyCeiling);
    if (!isResumable(*AppManager::GetInstance())) {
      ++dropped;
      continue;
    }
    ++resumed;
    ASSERT_TRUE(gm_->checkCurrentHand()) << "word " << word;
    FlowRun run(*gm_);
    const HandEnd end = run.play(-1, [&] { ASSERT_TRUE(gm_->checkCurrentHand()) << "word " << word; });
    ASSERT_NE(end, HandEnd::Cut) << "word " << word;
  }
  EXPECT_GT(resumed, 100);
  EXPECT_GT(dropped, 100);
}

// The three padding bytes after each seat block's first-turn flag are kept as
// read, whether the saved hand is resumed or a new hand is dealt over it.
TEST_F(SnapshotFixture, SeatPaddingIsKeptAsReadAcrossResumeAndNewHand) {
  constexpr size_t kPadding = 621;
  for (int state : {1, 0}) {
    SCOPED_TRACE(state);
    ASSERT_TRUE(playToBoundary(2, kNow + 21));
    for (int s = 0; s < kGameSeats; ++s) {
      uint8_t* block = reinterpret_cast<uint8_t*>(app_->data.seat_block[s]);
      for (int b = 0; b < 3; ++b) block[kPadding + b] = static_cast<uint8_t>(0xA0 + 16 * s + b);
    }
    app_->data.snapshot_state = state;
    app_->Save();
    gm_ = restart();
    ASSERT_EQ(isResumable(*AppManager::GetInstance()), state == 1);
    if (state == 0) {
      FlowRun run(*gm_);
      ASSERT_EQ(run.play(0), HandEnd::Cut);  // a new hand over the old one, saved with state 1
    } else {
      saveGamePlay(*gm_, *AppManager::GetInstance(), 1);
    }
    app_->Reset();
    app_->Load();  // what the file now holds
    for (int s = 0; s < kGameSeats; ++s) {
      const uint8_t* block = reinterpret_cast<const uint8_t*>(app_->data.seat_block[s]);
      for (int b = 0; b < 3; ++b) EXPECT_EQ(block[kPadding + b], 0xA0 + 16 * s + b) << "seat " << s;
    }
  }
}

TEST_F(SnapshotFixture, StateOtherThanOneNeverResumes) {
  ASSERT_TRUE(playToBoundary(1, kNow));
  for (int state : {0, 2, -1}) {
    app_->data.snapshot_state = state;
    gm_ = std::make_unique<CGameManager>();
    loadGamePlay(*gm_, *AppManager::GetInstance());
    EXPECT_FALSE(isResumable(*AppManager::GetInstance()));
    EXPECT_EQ(app_->data.snapshot_state, 0);
    app_->data.snapshot_state = 1;
    loadGamePlay(*gm_, *AppManager::GetInstance());
    EXPECT_TRUE(isResumable(*AppManager::GetInstance()));
  }
}

}  // namespace
