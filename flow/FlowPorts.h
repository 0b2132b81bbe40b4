#pragma once
// The ports through which a driver runs the hand flow.
//
// CardView, PanelView, BarView: the card view (whole-table set-up, motions,
// hand marks, effects), the seat panels and the top bar. Each view derives
// from its port and overrides what it draws; every call it leaves alone does
// nothing, and a motion or effect it leaves alone takes no time (returns 0).
// Motions and effects return the length, in seconds, of what they start; the
// flow adds these up to know when its next step is due. A view only draws:
// whatever changes rule or profile state happens in the flow before the view
// is called. The simulator's table keeps the ports as they are.
//
// TableHost: the sound, toast and advert calls of the hand, made by the scene.
//
// FlowScheduler: "after D seconds, scaled or plain, run step S". A scaled wait
// lasts D divided by the game-speed factor. The table binds it to delayed
// calls on the scene (a pending step dies with the scene); the simulator runs
// the steps from a queue at once.
//
// FlowDecisions: questions opened now and answered later. An answer always
// arrives as a new call into the flow (HandFlow::proc_pop_game_close and the
// other continuations), after the step that opened the question has returned.
#include <cstdint>

#include "flow/HandReport.h"
#include "profile/FirstHandGuide.h"

// The flow steps that can be scheduled. Each runs one named step of the hand.
enum class FlowStep : int32_t {
  RestartGame,
  StartChkPopUp,
  StartChkPasan,
  ToastSeat0,
  ToastSeat1,
  ToastSeat2,
  StartGame,
  OnEndReadyCard,
  SetDealCardToBadak,
  SetDealCardToUser,
  OnEndDealCard,
  SetArrangeBonusOnBadak,
  GamePlayTurnCheck,
  PlayCardForSelCard,
  GamePlayCardBack,
  GamePlayResultPopup,
  GamePlayResultEff,
  GamePlayResultGo,
  ComputerGoStop,
  OpenPopResult,
  StartChkNewRecord,
  CheckFrontAD,
  ComputerThink,  // one slice of a look-ahead (a computer seat's decision or seat 0's hint)
};

// The card view.
class CardView {
 public:
  virtual ~CardView() = default;

  // ---- whole-table set-up ----
  virtual void initCard() {}
  // Lays out every card of the restored hand at once.
  virtual void loadCard() {}
  // The opening scatter; returns its length.
  virtual float setReadyCard_Ani() { return 0.0f; }

  // ---- motions ----
  virtual float actionMoveCardBackToBadakAtDeal(float /*delay*/, int32_t /*tag*/, int32_t /*slot*/, int32_t /*pos*/) {
    return 0.0f;
  }
  virtual float actionMoveCardBackToPlayer(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*column*/) {
    return 0.0f;
  }
  virtual float actionMoveCardToPlayerGet(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*cardClass*/,
                                          int32_t /*index*/, bool /*fromOther*/) {
    return 0.0f;
  }
  virtual float actionMoveCardToPlayerGetOwn(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*index*/) {
    return 0.0f;
  }
  virtual float set_sprite_player_arrange(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*column*/) {
    return 0.0f;
  }
  virtual float set_sprite_badak_arrange(float /*delay*/, float /*duration*/, int32_t /*tag*/, int32_t /*slot*/,
                                         int32_t /*pos*/) {
    return 0.0f;
  }
  virtual void set_sprite_badak_arrange_result(int32_t /*tag*/, int32_t /*slot*/, int32_t /*pos*/) {}
  virtual float actionMoveCardPlayerByBomb(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/) { return 0.0f; }
  virtual float actionMoveCardPlayerToBadak(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*slot*/,
                                            int32_t /*pos*/, int32_t /*order*/, bool /*bigHit*/) {
    return 0.0f;
  }
  virtual float actionMoveCardBackToBadak(float /*delay*/, int32_t /*tag*/, int32_t /*slot*/, int32_t /*pos*/,
                                          bool /*bigHit*/) {
    return 0.0f;
  }
  // A bomb dummy card with `tag` (already in the seat's hand entry) is shown
  // in the hand column.
  virtual void make_card_bomb(int32_t /*seat*/, int32_t /*column*/, int32_t /*tag*/) {}
  virtual void setViewOwnCard(bool /*compact*/) {}
  virtual void updateCardNum(int32_t /*seat*/, int32_t /*cardClass*/, int32_t /*lastTag*/) {}
  virtual void set_arrange_pi(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*index*/) {}

  // ---- hand marks ----
  virtual void set_sprite_card_init(int32_t /*tag*/) {}
  virtual void set_sprite_card_match_nothing(int32_t /*tag*/) {}
  virtual void set_sprite_card_mark_bomb(int32_t /*tag*/, int32_t /*slot*/) {}
  virtual void set_sprite_card_match(int32_t /*tag*/, int32_t /*look*/) {}
  virtual void resultAlertMark(bool /*success*/, bool /*instant*/, int32_t /*set*/) {}

  // ---- effects (each returns its length) ----
  virtual float effAni_shake(int32_t /*pic1*/, int32_t /*pic2*/, int32_t /*pic3*/, float /*delay*/) { return 0.0f; }
  virtual float effAni_Bomb(int32_t /*slot*/, float /*delay*/) { return 0.0f; }
  virtual float effAni_Kiss(int32_t /*slot*/, int32_t /*pos*/, float /*delay*/) { return 0.0f; }
  virtual float effAni_Puk(int32_t /*slot*/, int32_t /*pos*/, int32_t /*result*/, float /*delay*/) { return 0.0f; }
  virtual float effAni_Clean(float /*delay*/) { return 0.0f; }
  virtual float effAni_Kwang(int32_t /*code*/, float /*delay*/) { return 0.0f; }
  virtual float effAni_Godori(float /*delay*/) { return 0.0f; }
  virtual float effAni_Dan(int32_t /*set*/, float /*delay*/) { return 0.0f; }
  virtual float effAni_Dan_Alert(int32_t /*set*/, float /*delay*/) { return 0.0f; }
  virtual float effAni_Go(int32_t /*goCount*/, float /*delay*/) { return 0.0f; }
  virtual float effAni_Stop(float /*delay*/) { return 0.0f; }
  virtual float effAni_President(float /*delay*/) { return 0.0f; }
  virtual float effAni_3Puk(float /*delay*/) { return 0.0f; }
  virtual float effAni_Nagari(float /*delay*/) { return 0.0f; }
  virtual float effAni_LvUp() { return 0.0f; }
  virtual float effAni_BigGame() { return 0.0f; }

  // ---- captions and counts (they never take the flow's time) ----
  // `cards` pi cards went from seat `from`'s pile to seat `to`'s; their
  // motion starts after `delay` (scaled like the motions).
  virtual void caption_pi_taken(int32_t /*from*/, int32_t /*to*/, int32_t /*cards*/, float /*delay*/) {}
  // Seat `seat` swept the floor; shown with the sweep banner from `delay`.
  virtual void caption_swept(int32_t /*seat*/, float /*delay*/) {}
  // The pile holds `cards` once the motion starting after `delay` has begun.
  virtual void show_pile_count(int32_t /*cards*/, float /*delay*/) {}

  // ---- the hint on seat 0's hand ----
  // The card with `tag` is the one the hint would play.
  virtual void mark_hint_card(int32_t /*tag*/) {}
  virtual void clear_hint_mark() {}
};

// The seat panels (the flow has refreshed the score blocks before).
class PanelView {
 public:
  virtual ~PanelView() = default;
  virtual void initGUI() {}
  virtual void refresh_profile() {}
  virtual void update_money() {}
  // The seat's score label shows `score`.
  virtual void update_score(int32_t /*seat*/, int32_t /*score*/) {}
  // The marks of all three seats are rebuilt (after a count or a flag changed).
  virtual void update_player_stat_all() {}
  virtual void updateTurn() {}
  virtual void offTurn() {}
  // The seat holds `cards` in its hand once the motion starting after
  // `delay` (scaled like the motions) has begun.
  virtual void show_hand_count(int32_t /*seat*/, int32_t /*cards*/, float /*delay*/) {}
};

// The top bar.
class BarView {
 public:
  virtual ~BarView() = default;
  virtual void update_bar() {}
  virtual void visibleBigGame(bool /*show*/) {}
};

// Sound and host calls.
class TableHost {
 public:
  virtual ~TableHost() = default;
  virtual void play_effect(int32_t /*effect*/) {}
  virtual void show_toast(const char* /*text*/) {}
  virtual void request_advert() {}
};

class FlowScheduler {
 public:
  virtual ~FlowScheduler() = default;
  virtual void after(float seconds, bool scaled, FlowStep step) = 0;
};

// Input states of the table while the flow runs (values of the layer's input
// state).
enum class TableInput : int32_t {
  Created = 0,
  HumanTurn = 1,
  Leaving = 2,
  Dealing = 10,
  Resolving = 11,
  ResultClosed = 12,
  NoticeClosed = 13,
  DecisionOpen = 14,
  ResultOpen = 15,
  NoticeOpen = 16,
  DetailOpen = 17,
};

class FlowDecisions {
 public:
  virtual ~FlowDecisions() = default;
  virtual void set_table_input(TableInput state) = 0;
  // The decision popup of the question record's kind; answered by writing
  // the answer into the question record and calling proc_pop_game_close.
  virtual void open_game_popup() = 0;
  // The hand result; closed by calling proc_result_close.
  virtual void open_result_popup() = 0;
  // A notice popup of the kind (the profile's popup kind holds it too);
  // closed by calling proc_pop_menu_close.
  virtual void open_notice(int32_t kind) = 0;
  // Seat 0 is to play; answered by calling game_play_card (column).
  virtual void await_human_play() = 0;
  // The hand is over and its scene is left through the advert.
  virtual void leave_for_advert() = 0;
  // The hint asked for seat 0's pending decision of `kind` is ready: the
  // answer as the decision takes it (a hand column, a floor position, the
  // cup, go/stop). Shown until seat 0 answers.
  virtual void show_hint(DecisionKind /*kind*/, int32_t /*answer*/) {}
  // The first hand's guide: `tip` is due at this moment. Shown over the
  // table; it pauses nothing and answers nothing back to the flow.
  virtual void show_tip(GuideTip /*tip*/) {}
};

// Where the flow stands when it reports a boundary.
enum class FlowBoundary : int32_t {
  HandStart,  // after the deal (snapshot state 1 saved) or after a resume
  TurnEnd,    // the turn passed (snapshot state 1 saved)
  HandEnd,    // the hand ended (settled, or the nagari saved)
};

class FlowObserver {
 public:
  virtual ~FlowObserver() = default;
  // `report` is the hand as the flow saw it so far (finished at HandEnd).
  virtual void on_boundary(FlowBoundary where, const HandReport& report) = 0;
};
