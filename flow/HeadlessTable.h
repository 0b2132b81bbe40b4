#pragma once
// A table with nobody watching: the hand flow with views that draw nothing
// and take no time (the ports as they are), no sound and no host calls,
// a scheduler that runs every step at once from a queue, and seat 0 played by
// the fixed policy (SeatZeroPolicy.h); notices are closed at once, the result
// popup too, and leaving the scene builds the next one at once. The
// simulator, the benchmarks and the rules tests play whole hands with it.
//
// It holds only fixed-size records and allocates nothing while a hand is
// played. The game manager and the profile must outlive it.
#include <cstdint>

#include "flow/FlowPorts.h"
#include "flow/HandFlow.h"
#include "flow/SeatZeroPolicy.h"

class HeadlessTable final : private FlowScheduler, private FlowDecisions, private FlowObserver {
 public:
  using BoundaryHook = void (*)(void* context, const HeadlessTable& table, FlowBoundary where);

  HeadlessTable(CGameManager& game, AppManager& profile);

  // The first hand starts as a new game table does: the hand is taken back
  // from the profile and resumed when its snapshot state is 1, otherwise a
  // new hand is dealt. Call once after the profile was loaded.
  void start_session();

  // Plays the current hand from its start (or resume) until it ends, or until
  // `turns_left` is 0 at a turn boundary (the hand is then cut, its snapshot
  // left as saved). Every passed turn, the nagari included, lowers a positive
  // `turns_left` by one; a negative value means no limit. Returns how the
  // hand ended; report() describes it.
  HandEnd play_hand(int64_t& turns_left);

  const HandReport& report() const { return flow_.report(); }
  uint64_t refilled_total() const { return flow_.refilled_total(); }
  CGameManager& game() const { return flow_.game(); }
  // Every hand dealt from now on kept by `recorder` (nullptr: none).
  void set_recorder(HandRecorder* recorder) { flow_.set_recorder(recorder); }
  // Every later new hand at these computer levels (-1: the profile's option).
  void set_ai_level_for_new_hands(int32_t code) { flow_.set_ai_level_for_new_hands(code); }
  // Decision counts and times by level, kept while `on` is set.
  S_AI_DECISION_TIMES& decision_times() { return flow_.decision_times(); }

  // Seat 0 played by `player` (it must outlive the table); nullptr: the fixed
  // policy.
  void set_seat_zero(SeatZeroPlayer* player) { seat_zero_ = player != nullptr ? player : &fixed_policy_; }

  // With `on`, seat 0 asks for the hint before each of its choices that has
  // one and waits until it is shown, as a player who presses it every time.
  void set_press_hints(bool on) { press_hints_ = on; }
  // Hints shown so far, and the last one.
  int64_t hints_shown() const { return hints_shown_; }
  DecisionKind last_hint_kind() const { return last_hint_kind_; }
  int32_t last_hint_answer() const { return last_hint_answer_; }

  void set_boundary_hook(BoundaryHook hook, void* context) {
    hook_ = hook;
    hook_context_ = context;
  }

 private:
  enum class Item : int32_t { Step, GamePopup, ResultPopup, Notice, HumanPlay };
  struct Entry {
    Item item;
    FlowStep step;
  };
  static constexpr int32_t kQueueSize = 64;

  // FlowScheduler
  void after(float seconds, bool scaled, FlowStep step) override;
  // FlowDecisions
  void set_table_input(TableInput) override {}
  void open_game_popup() override { push({Item::GamePopup, FlowStep::RestartGame}); }
  void open_result_popup() override { push({Item::ResultPopup, FlowStep::RestartGame}); }
  void open_notice(int32_t) override { push({Item::Notice, FlowStep::RestartGame}); }
  void await_human_play() override { push({Item::HumanPlay, FlowStep::RestartGame}); }
  void leave_for_advert() override { new_scene_ = true; }
  void show_hint(DecisionKind kind, int32_t answer) override;
  // FlowObserver
  void on_boundary(FlowBoundary where, const HandReport& report) override;

  void push(Entry entry);
  void run(const Entry& entry);
  // Asks for the hint before seat 0 answers; true while `entry` waits for it
  // (it was queued again behind the hint's thought).
  bool wait_for_hint(const Entry& entry);
  void call_hook(FlowBoundary where) {
    if (hook_ != nullptr) hook_(hook_context_, *this, where);
  }

  CardView cards_;
  PanelView panels_;
  BarView bar_;
  TableHost host_;
  HandFlow flow_;
  Entry queue_[kQueueSize];
  int32_t head_ = 0;
  int32_t count_ = 0;
  bool new_scene_ = true;
  int64_t* turns_left_ = nullptr;
  HandEnd end_ = HandEnd::None;
  SeatZeroPlayer fixed_policy_;
  SeatZeroPlayer* seat_zero_ = &fixed_policy_;
  bool press_hints_ = false;
  bool hint_asked_ = false;
  int64_t hints_shown_ = 0;
  DecisionKind last_hint_kind_ = DecisionKind::None;
  int32_t last_hint_answer_ = -1;
  BoundaryHook hook_ = nullptr;
  void* hook_context_ = nullptr;
};
