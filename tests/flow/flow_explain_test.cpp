// What the flow tells the views beside the rules: the pi captions account
// for every pi card that left a pile, and the hand and pile counts the views
// were last given match the hand at every turn boundary.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "flow/HandFlow.h"
#include "flow/SeatZeroPolicy.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"

namespace {

// The pi motions and captions of the card view, and its last pile count.
class CountingCards final : public CardView {
 public:
  float actionMoveCardToPlayerGet(float, int32_t seat, int32_t, int32_t cardClass, int32_t, bool stolen) override {
    if (cardClass == CARD_PI) ++pi_in[seat];
    if (stolen) ++stolen_by[seat];
    return 0.0f;
  }
  float actionMoveCardToPlayerGetOwn(float, int32_t seat, int32_t, int32_t) override {
    ++pi_in[seat];
    return 0.0f;
  }
  void caption_pi_taken(int32_t from, int32_t to, int32_t cards, float) override {
    if (from == to || cards <= 0) ++odd_captions;
    captioned_from[from] += cards;
    captioned_to[to] += cards;
  }
  void show_pile_count(int32_t cards, float) override { pile = cards; }
  int pi_in[kGameSeats] = {}, stolen_by[kGameSeats] = {}, captioned_from[kGameSeats] = {},
      captioned_to[kGameSeats] = {};
  int odd_captions = 0, pile = -1;
};

class CountingPanels final : public PanelView {
 public:
  void show_hand_count(int32_t seat, int32_t cards, float) override { hand[seat] = cards; }
  int hand[kGameSeats] = {-1, -1, -1};
};

// Runs every step at once; seat 0 and the questions by the fixed policy.
class FlowExplain : public ::testing::Test, private FlowScheduler, private FlowDecisions, private FlowObserver {
 protected:
  void SetUp() override {
    os::set_files(&store_);
  }
  void TearDown() override {
    os::set_files(nullptr);
    os::set_fixed_calendar_seconds(std::nullopt);
  }
  void start(int64_t clock) {
    os::set_fixed_calendar_seconds(clock);
    store_.clear();
    pending_.clear();
    AppManager::GetInstance()->Reset();
    AppManager::GetInstance()->Load();
    game_ = std::make_unique<CGameManager>();
    cards_ = CountingCards{};
    panels_ = CountingPanels{};
    flow_ = std::make_unique<HandFlow>(*game_, *AppManager::GetInstance(), cards_, panels_, bar_, host_,
                                       static_cast<FlowScheduler&>(*this), static_cast<FlowDecisions&>(*this));
    flow_->set_observer(this);
  }
  // Plays until a hand ends; false when the flow stopped without one.
  bool play_hand() {
    ended_ = false;
    if (fresh_) flow_->create_scene();
    fresh_ = false;
    while (!ended_ && !pending_.empty()) {
      const FlowStep step = pending_.front();
      pending_.pop_front();
      flow_->run(step);
    }
    return ended_;
  }

  void after(float, bool, FlowStep step) override { pending_.push_back(step); }
  void set_table_input(TableInput s) override { last_input_ = static_cast<int>(s); }
  void open_game_popup() override {
    game_->m_question.answer = seat_zero_answer(*game_);
    flow_->proc_pop_game_close();
  }
  void open_result_popup() override { flow_->proc_result_close(); }
  void open_notice(int32_t) override { flow_->proc_pop_menu_close(); }
  void await_human_play() override { flow_->game_play_card(seat_zero_card(*game_)); }
  void leave_for_advert() override {
    pending_.clear();
    fresh_ = true;
  }
  void on_boundary(FlowBoundary where, const HandReport&) override {
    if (where == FlowBoundary::HandEnd) {
      ended_ = true;
      return;
    }
    // The badges show the hand as it stands once the turn's motions ran.
    const std::string at = "turn boundary " + std::to_string(boundaries_++);
    for (int seat = 1; seat < kGameSeats; ++seat)
      if (panels_.hand[seat] != game_->playerOwnCountCard(seat))
        faults_.push_back(at + ": seat " + std::to_string(seat) + " badge " + std::to_string(panels_.hand[seat]) +
                          ", hand " + std::to_string(game_->playerOwnCountCard(seat)));
    if (cards_.pile != game_->m_table.card_cursor + 1)
      faults_.push_back(at + ": pile badge " + std::to_string(cards_.pile) + ", pile " +
                        std::to_string(game_->m_table.card_cursor + 1));
  }

  os::MemoryFileStore store_;
  CountingCards cards_;
  CountingPanels panels_;
  BarView bar_;
  TableHost host_;
  std::unique_ptr<CGameManager> game_;
  std::unique_ptr<HandFlow> flow_;
  std::deque<FlowStep> pending_;
  bool ended_ = false, fresh_ = true;
  int boundaries_ = 0;
  int last_input_ = -1;
  std::vector<std::string> faults_;
};

TEST_F(FlowExplain, PiCaptionsAccountForEveryPiThatLeftAPileAndCountsFollowTheHand) {
  int steals = 0;
  for (int c = 0; c < 30; ++c) {
    const int64_t clock = 1767225600 + static_cast<int64_t>(c) * 7919 * 13;
    SCOPED_TRACE("clock " + std::to_string(clock));
    start(clock);
    fresh_ = true;
    ASSERT_TRUE(play_hand()) << "phase " << static_cast<int>(HandEngine::phase(*game_)) << " input " << last_input_;
    EXPECT_EQ(cards_.odd_captions, 0);
    for (int seat = 0; seat < kGameSeats; ++seat) {
      // A pi pile only loses cards to steals: what came in and is not there
      // any more was told beside it.
      const int held = game_->playerGainCountCard(seat, CARD_PI, false, -1);
      EXPECT_EQ(cards_.captioned_from[seat], cards_.pi_in[seat] - held) << "seat " << seat;
      EXPECT_EQ(cards_.captioned_to[seat], cards_.stolen_by[seat]) << "seat " << seat;
      steals += cards_.stolen_by[seat];
    }
  }
  EXPECT_GT(steals, 10) << "the clocks should give hands with steals";
  EXPECT_TRUE(faults_.empty()) << faults_.front();
  EXPECT_GT(boundaries_, 30 * 5);
}

}  // namespace
