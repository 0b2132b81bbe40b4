#pragma once
// The hand flow: the table's hand as a chain of named steps, from the checks
// between hands through the deal, every turn (turn check, play, draw,
// resolution, choices, captures, steals, set effects, go/stop, passing the
// turn) to the result and the way out of the scene. Every call into the
// rules core and the profile happens here, once, in the table's order, so
// the shared random generator is drawn from in the same order whoever drives
// the flow, and the save files come out the same.
//
// Ownership: the flow holds references to the game manager, the profile and
// its ports; all of them must outlive it. It allocates nothing while a
// hand is played (the bankruptcy toast texts aside).
//
// Driving: create_scene() starts a new table visit (the hand is taken back
// from the profile and resumed, or a new hand begins). From then on every
// step either schedules the next one (FlowScheduler) or opens a question
// (FlowDecisions) whose answer comes back through one of the continuations
// below. The step names are the table's.
//
// Topics by source file:
//   HandFlow.cpp         scene start, the scheduler's dispatch, shared card moves, the report
//   HandFlowDeal.cpp     new hand, ready animation, deal, bonus cards on the floor, turn check, hand marks
//   HandFlowPlay.cpp     one play from the chosen card to the effects after the captures
//   HandFlowGoStop.cpp   score check, go/stop, wins, passing the turn, the decision popups' close
//   HandFlowBetween.cpp  the checks between hands, notices, toasts, the result popup's close
//   HandFlowThink.cpp    the computer seats' decisions, level 2 thought out in slices
#include <cstdint>

#include "flow/FlowPorts.h"
#include "flow/HandReport.h"
#include "rules/AiSearch.h"
#include "rules/CGameManager.h"

class AppManager;

class HandFlow {
 public:
  static constexpr int32_t kHumanSeat = 0;

  HandFlow(CGameManager& game, AppManager& profile, CardView& cards, PanelView& panels, BarView& bar, TableHost& host,
           FlowScheduler& scheduler, FlowDecisions& decisions);

  void set_observer(FlowObserver* observer) { observer_ = observer; }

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
  // ---- scene start (HandFlow.cpp) ----
  void initStartScene();
  void loadGameScene();
  // ---- shared operations ----
  int32_t set_card_back_to_badak(float delay, int32_t slot);
  void set_card_back_to_player(float delay, int32_t seat, int32_t column);
  void set_card_player_get(float delay, int32_t seat, int32_t tag, int32_t mode);
  void set_card_badak_to_player(float delay, int32_t seat, int32_t slot, int32_t pos);
  void set_arrange_player_own(int32_t seat, float delay);
  void set_arrange_badak();
  // Score blocks of the three seats refreshed, then the panels.
  void refresh_profile();
  void init_gui();
  // The seat's score computed into its score block and shown; returns it.
  int32_t update_score(int32_t seat);
  // updatePlayerStat (kind - 1) for the seat to move, marks redrawn; returns the count.
  int32_t update_stat(int32_t kind);
  int32_t make_card_bomb(int32_t seat, int32_t column);

  // ---- new hand and turn check (HandFlowDeal.cpp) ----
  void restartGame();
  void start_game();
  void onEndReadyCard();
  void setDealCardToBadak();
  void setDealCardToUser();
  void onEndDealCard();
  void set_arrange_bonus_on_badak();
  void game_play_turn_check();
  bool turn_check_president(int32_t seat);
  void set_mark_mycard();

  // ---- one play (HandFlowPlay.cpp) ----
  void play_card_bonus(int32_t seat, int32_t column);
  void setPopResultShake(int32_t answer, int32_t column, int32_t pic1, int32_t pic2, int32_t pic3);
  void play_card_for_SelCard();
  void play_card(int32_t column);
  void game_play_card_back();
  void count_puks_and_events(int32_t result);
  void game_play_result_popup();
  void setPopResultCardSelect(int32_t answer);
  void setPopResultDoublePi(int32_t answer);
  void game_play_card_get();
  int32_t set_card_player_to_player(float delay, int32_t seat, int32_t other, int32_t owed);
  void set_arrange_pi(float delay, int32_t seat);
  void game_play_result_eff();

  // ---- go/stop and the turn's end (HandFlowGoStop.cpp) ----
  void open_game_popup(int32_t kind);
  void game_play_result_go();
  void chkBak_Mark(int32_t score);
  void setBak_Mark_by_ScoreInfo(int32_t record);
  void computer_go_stop();
  void setPopResultGo(int32_t answer);
  void setWin(int32_t kind);
  void setWinDefault(int32_t event);
  void setPopResultPresident(int32_t answer);
  void game_play_turn_end(float extra);
  void game_deal_arrange();
  void openPopResult();

  // ---- computer decisions (HandFlowThink.cpp) ----
  // A decision of kind AiDecisionKind for the computer seat to move. Levels 0
  // and 1 answer at once; level 2 looks ahead in slices of at most
  // kThinkSlice, one per scheduled step (one per frame at the table), and the
  // answer goes on as the decision's continuation either way.
  void computer_decide(int32_t kind, int32_t which);
  void computer_think();
  void computer_answer(int32_t kind, int32_t answer);

  // ---- between hands (HandFlowBetween.cpp) ----
  void start_chk_new_record();
  void checkFrontAD();
  void start_chk_level_up();
  void start_chk_pop_up();
  void big_game_close();
  void start_chk_pasan();
  void open_menu_popup(int32_t kind);
  void onPasanToastMsg(int32_t seat);

  // ---- the report ----
  void begin_report(bool resumed);
  void record_turn(int32_t seat, int32_t column, int32_t tag, int32_t drawn, int32_t result);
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

  int32_t selected_column_ = -1;
  int32_t deal_pass_ = 0;
  int32_t next_dummy_tag_ = kTagFirstBombDummy;
  // The play being resolved, for the report.
  int32_t played_column_ = -1;
  int32_t played_tag_ = -1;
  // How a win ends the hand, noted by setWin for the report.
  HandEnd win_end_ = HandEnd::Stop;
  uint64_t refilled_total_ = 0;
  HandReport report_{};
  // The look-ahead in progress (level 2) and the decision it answers.
  AiSearch think_{};
  int32_t think_kind_ = -1;
  int64_t think_nanos_ = 0;
};
