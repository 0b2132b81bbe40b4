#pragma once
// The hand engine: the one sequence of a hand's rule steps, as a state
// machine over the hand (CGameManager, a fixed-size value copied by a plain
// memory copy). The table, the simulator, the computer's look-ahead and the
// tests all play hands through it; nothing else calls the turn's rule
// operations in order.
//
// Driving: advance() runs the steps in order from where the hand stands until
// one of these stops:
//   Step      a paced step of the table ended; the caller waits as long as
//             the step's motions take and advances again (a caller without
//             waits advances at once);
//   Decision  a decision is pending (decision()); answer() applies it;
//   Save      the hand must be saved now, in snapshot state save_state();
//   Settle    a seat won: the money has moved (payHandResult); the caller
//             does what a finished hand does outside the rules, then
//             advances;
//   HandOver  the hand has ended (won or nagari); a new hand starts with
//             startNewHand().
// While it runs it reports what happened on the table as small fixed-size
// events (HandEvent) to a sink, at the moment the rule state changes, so a
// view called from the sink sees the state as it is at that moment. The
// look-ahead's sink does nothing and is inlined away.
//
// Nothing here saves, calls the host, reads a clock or touches a
// process-wide object: the calendar seconds, the computer levels of a new
// hand and the big-game multiplier come in as HandInputs, and the shuffle
// draws from the hand's own generator.
#include <cstdint>

#include "rules/CGameManager.h"

// What the caller passes into every step.
struct HandInputs {
  int64_t seconds;            // calendar seconds (seed of the shuffle)
  int32_t ai_level_code;      // computer levels of a new hand (rules/AiLevel.h)
  int32_t big_game_multiplier;  // multiplier of the settlement records
};

enum class HandStop : int32_t { Step, Decision, Save, Settle, HandOver };

// Every rule event the table shows, in the order the rules make them. The fields a..d are named per kind.
enum class HandEventKind : int32_t {
  FloorDealt,        // a tag, b slot, c pos: a pile card to the floor (deal, refill)
  SeatDealt,         // seat, a tag, b column: a pile card to a hand (deal, after a bonus card)
  Gained,            // seat, a tag, b class, c pile index (-1: not taken), d mode (0 capture, 1 from another seat, 2 bonus card from the hand)
  PiArranged,        // seat, a 1 when the pile was re-sorted, b pi asked of it this turn
  HandSorted,        // seat
  FloorMerged,       // a tag, b slot, c pos: a floor card moved onto an earlier slot of its month
  FloorSettled,      // the floor's holes closed
  ScoresRefreshed,   // the three score blocks were recomputed
  ScoreShown,        // seat, a score
  StatChanged,       // seat, a the count's new value (go, shake or puk count)
  MoneyChanged,      // (the seats' money may have changed)
  TurnChecked,       // the card facts of the three seats were refreshed
  Shaken,            // seat, a..c the three pictures shown
  CardToFloor,       // seat, a tag, b slot, c pos, d order (+100 when it lands with a big hit)
  CardByBomb,        // seat, a tag, d order: a bomb dummy card played
  BombDummyMade,     // seat, a column, b tag
  Bomb,              // a slot
  BonusDrawn,        // a tag, b slot, c pos: a bonus card drawn from the pile
  Played,            // seat, a column, b tag played, c tag drawn (-1 bonus play), d result code
  CardDrawn,         // a tag, b slot, c pos, d 1 with a big hit
  Kiss,              // a slot, b pos
  Puk,               // a slot, b pos, c result code (puk or own puk eaten)
  ChoicesScanned,    // the pending choices of the turn are looked at (again)
  Swept,             // the seat to move swept the floor
  KwangEffect,       // a the kwang effect code
  SetCompleted,      // a set
  SetAlert,          // a set, b 1 when the seat to move still holds cards
  SetBroken,         // a set, b 1 for the first broken set of the turn
  Went,              // seat, a go count
  Won,               // seat, a HandEnd of the win
  Nagari,            // every hand is empty without a winner
  TurnPassed,        // seat: the seat now to move
  RecordsBuilt,      // seat: settlement records were built for the seat to move
  StepBegan,         // a the HandPhase of the step that begins
};

struct HandEvent {
  HandEventKind kind;
  int32_t seat;
  int32_t a;
  int32_t b;
  int32_t c;
  int32_t d;
};

// Where events go. The table's flow implements it; NullHandSink does nothing.
class HandEventSink {
 public:
  virtual ~HandEventSink() = default;
  virtual void on_event(const HandEvent& event) = 0;
};

// The look-ahead's sink: no events, and the seats' score blocks are left for
// get_game_score to compute where the rules read a score (a playout's
// decisions read the mover's score and the piles alone). A replay whose
// decisions look at whole seat records (the level-2 search hashes them)
// runs with an HandEventSink, which keeps every block as the table has it.
struct NullHandSink {
  void on_event(const HandEvent& /*event*/) {}
};

class HandEngine {
 public:
  HandEngine() = delete;

  // A new hand: the seat to move, a fresh shuffle drawn from the hand's
  // generator with inputs.seconds, the computer levels of inputs. The hand
  // then waits for the checks between hands (phase BetweenHands); the first
  // advance() deals.
  static void startNewHand(CGameManager& hand, const HandInputs& inputs);
  // A hand taken back from a save: it goes on with the turn check of the
  // seat to move.
  static void resumeHand(CGameManager& hand);
  // A hand put together elsewhere (the look-ahead's samples) waiting for
  // `decision`; its next bomb dummy card gets `nextDummyTag`.
  static void awaitDecision(CGameManager& hand, const S_PENDING_DECISION& decision, int32_t nextDummyTag);
  // The floor merge of a dealt or taken-back hand: later slots headed by an
  // earlier slot's month move onto it (FloorMerged each); then the first
  // slot holding four regular cards raises the floor president.
  template <class Sink>
  static void mergeFloor(CGameManager& hand, Sink& sink);

  template <class Sink>
  static HandStop advance(CGameManager& hand, const HandInputs& inputs, Sink& sink);
  // Applies the answer to the pending decision (decision()): a hand entry,
  // a floor position (0/1), the cup (1: double pi), go/stop (1 stop), a
  // president (1 win with 10, 0 play on), a notice (any value). The next
  // advance() goes on from there.
  static void answer(CGameManager& hand, int32_t value);

  static const S_PENDING_DECISION& decision(const CGameManager& hand) { return hand.m_engine.decision; }
  static int32_t saveState(const CGameManager& hand) { return hand.m_engine.save_state; }
  static HandPhase phase(const CGameManager& hand) { return hand.m_engine.phase; }
};

// A decision asked of a playout policy; the answer as HandEngine::answer takes it.
class PlayoutPolicy {
 public:
  virtual ~PlayoutPolicy() = default;
  virtual int32_t decide(const CGameManager& hand, const S_PENDING_DECISION& decision) = 0;
};

// Plays the hand to its end with every decision taken by `policy` (notices
// acknowledged, presidents played on by the policy's answer) and no events.
// Returns how it ended.
HandEnd playOut(CGameManager& hand, PlayoutPolicy& policy, const HandInputs& inputs);
