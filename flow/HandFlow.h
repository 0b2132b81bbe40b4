#pragma once
// The hand flow: the table's presenter of the hand engine. The engine
// (rules/HandEngine.h) runs the hand's rule steps; the flow plays each
// step's events through the view ports with the table's waits (one pacing
// rule per step, schedule_step), asks the decisions of the table's popups or
// of the computer policies, and runs the outer steps itself: every save of
// the hand, the statistics, records, the level, the big game, the
// bankruptcy refills, the leaderboards and the host calls (ProfileSteps.h).
// The table and the simulator both drive it, so the same hands come out of
// both and the save files are the same.
//
// Ownership: the flow holds references to the game manager, the profile and
// its ports; all of them must outlive it. It allocates nothing while a hand
// is played (the bankruptcy toast texts aside).
//
// Driving: create_scene() starts a new table visit (the hand is taken back
// from the profile and resumed, or a new hand begins). From then on every
// step either schedules the next one (FlowScheduler) or opens a question
// (FlowDecisions) whose answer comes back through one of the continuations
// below. The scheduled step names are the table's.
//
// Topics by source file:
//   HandFlow.cpp         scene start, driving the engine, the scheduler's dispatch, the report
//   HandFlowPresent.cpp  the engine's events through the views, and the waits after each step
//   HandFlowBetween.cpp  the checks between hands, the deal's start, notices, toasts, the result popup
//   HandFlowThink.cpp    the computer seats' decisions, level 2 thought out in slices
#include <cstdint>

#include "flow/FlowPorts.h"
#include "flow/HandRecorder.h"
#include "flow/HandReport.h"
#include "rules/AiSearch.h"
#include "rules/CGameManager.h"
#include "rules/HandEngine.h"

class AppManager;

class HandFlow final : private HandEventSink {
 public:
  static constexpr int32_t kHumanSeat = ::kHumanSeat;

  HandFlow(CGameManager& game, AppManager& profile, CardView& cards, PanelView& panels, BarView& bar, TableHost& host,
           FlowScheduler& scheduler, FlowDecisions& decisions);

  void set_observer(FlowObserver* observer) { observer_ = observer; }
  // Every hand dealt from now on kept by `recorder` (not owned; nullptr:
  // none).
  void set_recorder(HandRecorder* recorder) { recorder_ = recorder; }

  // A new visit of the table: loadGamePlay, then initStartScene.
  void create_scene();
  // Runs a scheduled step.
  void run(FlowStep step);

  // ---- continuations of the questions ----
  // The human played hand column `column` (input state 1 only).
  void game_play_card(int32_t column);
  // A decision popup closed (its answer is in the question record).
  void proc_pop_game_close();
  // The result popup closed.
  void proc_result_close();
  // A notice popup closed (its kind, possibly changed, is the profile's popup kind).
  void proc_pop_menu_close();

  // ---- the hint ----
  // Seat 0's pending choice (a hand card, or the floor card, the cup or go/stop
  // of a popup) thought out as level 2 would choose it, from seat 0's own
  // view and in the computer seats' slices; the answer goes to
  // FlowDecisions::show_hint (and a hand card's mark to the card view). It
  // reads the hand and changes nothing of it: no draw from the shared
  // generator, no save. False when there is nothing to hint now (not seat
  // 0's choice, a president, a thought already running).
  bool ask_hint();
  bool hint_thinking() const { return think_for_hint_ && think_kind_ != DecisionKind::None; }

  // ---- settings of a driver ----
  // Fixes the computer-level code of every later new hand (the simulator's
  // seat levels); -1 goes back to the profile's option.
  void set_ai_level_for_new_hands(int32_t code) { new_hand_ai_level_ = code; }
  // Decision counts and times by level, kept while `on` is set.
  S_AI_DECISION_TIMES& decision_times() { return decision_times_; }

  // ---- read by the drivers ----
  const HandReport& report() const { return report_; }
  // Sum of the money given to bankrupt seats so far.
  uint64_t refilled_total() const { return refilled_total_; }
  // The human's hand marks as the turn check left them (for autoplay touches).
  int32_t selected_column() const { return selected_column_; }
  CGameManager& game() const { return game_; }
  // Marks the report of a hand cut at a turn boundary.
  void finish_cut_report() { finish_report(HandEnd::Cut); }

 private:
  // ---- scene start and the engine (HandFlow.cpp) ----
  void initStartScene();
  void loadGameScene();
  HandInputs inputs() const;
  // Advances the engine until it waits (for a step's time, a decision or the
  // end of the hand), doing the saves and the settlement it stops for.
  void drive();
  void on_save();
  void on_settle();
  void ask_decision();
  // Answers the pending decision (kept by the recorder first).
  void answer_decision(int32_t value);
  void init_gui();

  // ---- presenting (HandFlowPresent.cpp) ----
  // on_event() runs for every event of a hand: the handlers with loops are
  // kept out of line so that dispatching the short ones stays cheap.
  void on_event(const HandEvent& event) override;
  void begin_step(HandPhase step);
  [[gnu::noinline]] void show_gained(const HandEvent& event);
  [[gnu::noinline]] void show_sorted_hand(int32_t seat);
  [[gnu::noinline]] void show_pi_arranged(int32_t seat, bool moved);
  [[gnu::noinline]] void show_floor_settled();
  [[gnu::noinline]] void show_set_effect(const HandEvent& event);
  [[gnu::noinline]] void show_pi_taken(const HandEvent& event);
  // The pile's and the seat's hand counts, as they stand once the motion
  // starting after `delay` has begun.
  [[gnu::noinline]] void show_counts(int32_t seat, float delay);
  [[gnu::noinline]] void set_mark_mycard();
  // The guide's tip for this moment, when the hand shows tips and it was not
  // seen yet.
  [[gnu::noinline]] void guide_moment(GuideTip tip);
  // Seat 0 may capture with a hand card (some card's month is on the floor).
  bool human_can_capture() const;
  // The wait after the paced step that just ran, and the step scheduled.
  void schedule_step();

  // ---- between hands (HandFlowBetween.cpp) ----
  void restartGame();
  void start_game();
  void onEndReadyCard();
  void start_chk_new_record();
  void checkFrontAD();
  void start_chk_level_up();
  void start_chk_pop_up();
  void big_game_close();
  void start_chk_pasan();
  void open_menu_popup(int32_t kind);
  void onPasanToastMsg(int32_t seat);
  void openPopResult();

  // ---- computer decisions (HandFlowThink.cpp) ----
  // A decision of the computer seat to move. Levels 0 and 1 answer at once;
  // level 2 looks ahead in slices of at most a few milliseconds, one per
  // scheduled step (one per frame at the table), and the answer goes on as
  // the decision's continuation either way.
  void computer_decide(DecisionKind kind, int32_t which);
  // Starts the look-ahead of `seat` for a decision of `kind`, for a computer
  // seat's answer or for seat 0's hint.
  void start_thought(int32_t seat, int32_t level, DecisionKind kind, int32_t which, bool hint);
  void computer_think();
  void computer_answer(DecisionKind kind, int32_t answer);
  void hint_ready(DecisionKind kind, int32_t answer);
  // Seat 0 answered: a hint still thinking stops, its mark goes.
  void drop_hint();

  // ---- the report ----
  void begin_report(bool resumed);
  [[gnu::noinline]] void record_turn(int32_t seat, int32_t column, int32_t tag, int32_t drawn, int32_t result);
  void finish_report(HandEnd end);
  void hand_ended(HandEnd end);
  void boundary(FlowBoundary where) {
    if (observer_ != nullptr) observer_->on_boundary(where, report_);
  }

  void after(float seconds, FlowStep step) { scheduler_.after(seconds, false, step); }
  void after_scaled(float seconds, FlowStep step) { scheduler_.after(seconds, true, step); }
  void set_input(TableInput state) { decisions_.set_table_input(state); }

  CGameManager& game_;
  CGameCard& card_;
  AppManager& profile_;
  CardView& cards_;
  PanelView& panels_;
  BarView& bar_;
  TableHost& host_;
  FlowScheduler& scheduler_;
  FlowDecisions& decisions_;
  FlowObserver* observer_ = nullptr;
  HandRecorder* recorder_ = nullptr;

  int32_t selected_column_ = -1;
  // The guide's tips show in this hand: they were on when it began (a
  // resumed hand shows none, so tips turned on during it wait for the next).
  bool tips_this_hand_ = false;
  int32_t new_hand_ai_level_ = -1;
  uint64_t refilled_total_ = 0;
  HandReport report_{};
  S_AI_DECISION_TIMES decision_times_{};

  // The step being presented and the lengths it adds up.
  struct Pacing {
    HandPhase step = HandPhase::Over;
    float delay = 0.0f;   // running delay of the step's motions
    float length = 0.0f;  // length of the step's main motion
    float effect = 0.0f;  // length of the last effect
    float t = 0.0f;       // running time of the effects one after the other
    float total = 0.0f;   // played cards plus the bomb
    bool bomb = false;
    int32_t transfers = 0;  // pi asked of the last seat that owed
    int32_t pi_taken = 0;   // pi cards taken from the seat that owes now
    float shake = 0.0f;     // length of the shake effect
  };
  Pacing pace_{};
  float extra_ = 0.0f;   // wait after the turn's end (the go effect's length)
  float ending_ = 0.0f;  // length of the nagari effect

  // The look-ahead in progress (level 2) and the decision it answers.
  AiSearch think_{};
  DecisionKind think_kind_ = DecisionKind::None;
  int32_t think_level_ = 0;
  int64_t think_nanos_ = 0;
  bool think_for_hint_ = false;     // the thought answers seat 0's hint
  bool think_step_pending_ = false;  // a ComputerThink step is scheduled (one chain at a time)
};
