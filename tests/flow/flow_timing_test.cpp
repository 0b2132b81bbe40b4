// The hand flow's steps and their waits, as the table sees them: a scheduler
// that records every (seconds, scaled, step), a card view with the scatter's
// length and a host that records the toasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/HandFlow.h"
#include "flow/SeatZeroPolicy.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"

namespace {

constexpr int64_t kNow = 1767225600;

struct Scheduled {
  float seconds;
  bool scaled;
  FlowStep step;
};

class ScatterCards final : public CardView {
 public:
  float setReadyCard_Ani() override { return 1.2f; }
};

class RecordingHost final : public TableHost {
 public:
  void show_toast(const char* text) override { toasts.emplace_back(text); }
  std::vector<std::string> toasts;
};

// Runs the flow step by step; seat 0 and every question answered by the
// fixed policy, notices closed at once.
class FlowTiming : public ::testing::Test, private FlowScheduler, private FlowDecisions {
 protected:
  void SetUp() override {
    os::set_fixed_calendar_seconds(kNow);
    os::set_files(&store_);
    AppManager::GetInstance()->Reset();
    AppManager::GetInstance()->Load();
    game_ = std::make_unique<CGameManager>();
    FlowScheduler& scheduler = *this;
    FlowDecisions& decisions = *this;
    flow_ = std::make_unique<HandFlow>(*game_, *AppManager::GetInstance(), cards_, panels_, bar_, host_, scheduler,
                                       decisions);
  }
  void TearDown() override {
    os::set_files(nullptr);
    os::set_fixed_calendar_seconds(std::nullopt);
  }

  // Runs the next scheduled step; false when nothing is pending.
  bool run_next() {
    if (pending_.empty()) return false;
    const Scheduled next = pending_.front();
    pending_.erase(pending_.begin());
    flow_->run(next.step);
    return true;
  }
  // The waits scheduled from now until `step` is scheduled (included).
  std::vector<Scheduled> until(FlowStep step) {
    std::vector<Scheduled> seen;
    for (int guard = 0; guard < 200; ++guard) {
      for (const Scheduled& s : pending_) {
        seen.push_back(s);
        if (s.step == step) return seen;
      }
      if (!run_next()) break;
    }
    ADD_FAILURE() << "step " << static_cast<int>(step) << " never scheduled";
    return seen;
  }

  void after(float seconds, bool scaled, FlowStep step) override { pending_.push_back({seconds, scaled, step}); }
  void set_table_input(TableInput) override {}
  void open_game_popup() override {
    game_->m_question.answer = seat_zero_answer(*game_);
    flow_->proc_pop_game_close();
  }
  void open_result_popup() override {}
  void open_notice(int32_t) override { flow_->proc_pop_menu_close(); }
  void await_human_play() override { flow_->game_play_card(seat_zero_card(*game_)); }
  void leave_for_advert() override {}

  os::MemoryFileStore store_;
  ScatterCards cards_;
  PanelView panels_;
  BarView bar_;
  RecordingHost host_;
  std::unique_ptr<CGameManager> game_;
  std::unique_ptr<HandFlow> flow_;
  std::vector<Scheduled> pending_;
};

TEST_F(FlowTiming, BankruptSeatsGetToastsHalfASecondApartThenTheScatter) {
  AppManager* profile = AppManager::GetInstance();
  for (int seat = 0; seat < kGameSeats; ++seat) profile->data.money[seat] = 0;
  profile->Save();
  flow_->create_scene();
  ASSERT_EQ(pending_.size(), 4u);
  const FlowStep steps[] = {FlowStep::ToastSeat0, FlowStep::ToastSeat1, FlowStep::ToastSeat2, FlowStep::StartGame};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pending_[i].step, steps[i]);
    EXPECT_FLOAT_EQ(pending_[i].seconds, 0.5f * static_cast<float>(i));
    EXPECT_FALSE(pending_[i].scaled);
  }
  EXPECT_EQ(profile->data.human_bankruptcies, 1);
  EXPECT_EQ(profile->data.opponent_bankruptcies, 2);
  for (int i = 0; i < 3; ++i) run_next();
  ASSERT_EQ(host_.toasts.size(), 3u);
  EXPECT_EQ(host_.toasts[0].rfind("개평 ", 0), 0u) << host_.toasts[0];
  EXPECT_EQ(host_.toasts[1].rfind("새로운 상대 2p ", 0), 0u) << host_.toasts[1];
  EXPECT_EQ(host_.toasts[2].rfind("새로운 상대 3p ", 0), 0u) << host_.toasts[2];
}

TEST_F(FlowTiming, TheDealInFourPassesWithItsScaledWaits) {
  flow_->create_scene();
  const std::vector<Scheduled> waits = until(FlowStep::GamePlayTurnCheck);
  // The scatter (plain, its own length), floor 3, seats 4 each, floor 3,
  // seats 3 each, then the bonus check and the first turn check.
  const std::vector<Scheduled> expected = {
      {1.2f, false, FlowStep::OnEndReadyCard},       {1.4f, true, FlowStep::SetDealCardToUser},
      {3.4f, true, FlowStep::SetDealCardToBadak},    {1.4f, true, FlowStep::SetDealCardToUser},
      {2.8f, true, FlowStep::OnEndDealCard},         {0.5f, true, FlowStep::SetArrangeBonusOnBadak},
  };
  ASSERT_GE(waits.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(waits[i].step, expected[i].step) << i;
    EXPECT_NEAR(waits[i].seconds, expected[i].seconds, 1e-5) << i;
    EXPECT_EQ(waits[i].scaled, expected[i].scaled) << i;
  }
  // Every bonus card on the floor is taken 0.6 s apart; then the turn check.
  for (size_t i = expected.size(); i + 1 < waits.size(); ++i) {
    EXPECT_EQ(waits[i].step, FlowStep::SetArrangeBonusOnBadak);
    EXPECT_NEAR(waits[i].seconds, 0.6f, 1e-5);
  }
  EXPECT_EQ(waits.back().step, FlowStep::GamePlayTurnCheck);
  EXPECT_NEAR(waits.back().seconds, 1.0f, 1e-5);
  EXPECT_TRUE(waits.back().scaled);
  EXPECT_EQ(AppManager::GetInstance()->data.snapshot_state, 1);
  EXPECT_EQ(game_->m_table.card_cursor, 50 - 27 - (static_cast<int>(waits.size()) - 7));
}

// A whole hand: the turn passes with a plain 0.1 s after a play that does not
// reach a go score, and every play is followed by its draw, its choices, its
// captures and its effects in that order.
TEST_F(FlowTiming, APlayRunsItsStepsInOrder) {
  flow_->create_scene();
  until(FlowStep::GamePlayTurnCheck);
  std::vector<FlowStep> order;
  for (int guard = 0; guard < 2000 && flow_->report().end == HandEnd::None; ++guard) {
    if (pending_.empty()) break;
    order.push_back(pending_.front().step);
    if (pending_.front().step == FlowStep::GamePlayTurnCheck && order.size() > 1 &&
        order[order.size() - 2] == FlowStep::GamePlayResultGo) {
      EXPECT_NEAR(pending_.front().seconds, 0.1f, 1e-5);
      EXPECT_FALSE(pending_.front().scaled);
    }
    run_next();
  }
  EXPECT_NE(flow_->report().end, HandEnd::None);
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    if (order[i] == FlowStep::GamePlayCardBack) {
      EXPECT_EQ(order[i + 1], FlowStep::GamePlayResultPopup) << i;
    } else if (order[i] == FlowStep::GamePlayResultPopup) {
      EXPECT_EQ(order[i + 1], FlowStep::GamePlayResultEff) << i;
    } else if (order[i] == FlowStep::GamePlayResultEff) {
      EXPECT_EQ(order[i + 1], FlowStep::GamePlayResultGo) << i;
    }
  }
}

}  // namespace
