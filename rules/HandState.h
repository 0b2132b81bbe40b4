#pragma once
// A hand held by value for look-ahead: its own table state and its own game
// manager working on it, with a pure turn step. Nothing here saves, writes
// the profile, calls the host, reads the clock or touches the process-wide
// objects or the shared generator, so the computer seats can play a copy of
// the hand to its end as often as they like. Both records are fixed-size; a
// copy is a plain memory copy and allocates nothing.
//
// The turn step runs the rule operations in the game table's order (turn
// check, play, draw, resolution, choices, captures, the pi owed, scoring,
// go/stop, passing the turn); where the table would ask the human or a
// computer seat, it asks the PlayoutPolicy. A president in hand is always
// played on, and the notices of events are paid at once.
#include <cstdint>

#include "rules/CGameCard.h"
#include "rules/CGameManager.h"

class HandState;

// Decisions asked while a copy is played out. Answers as in the game
// manager's decision operations.
class PlayoutPolicy {
 public:
  virtual ~PlayoutPolicy() = default;
  virtual int32_t chooseCard(const HandState& hand) = 0;                // hand entry of the seat to move
  virtual int32_t chooseFloor(const HandState& hand, int32_t which) = 0;  // slot position 0 or 1
  virtual int32_t chooseCup(const HandState& hand) = 0;                 // 1: the cup counts as a double pi
  virtual int32_t chooseGo(const HandState& hand) = 0;                  // 1 stop, 0 go
};

enum class PlayoutEnd : int32_t {
  None = 0,  // the hand goes on
  Win,       // a seat stopped or won outright; payHandResult has run
  Nagari,    // all hands empty without a winner
};

class HandState {
 public:
  HandState() : game(&table) {}
  // A copy of the hand in `from` (its table state and seat records).
  explicit HandState(const CGameManager& from);
  HandState(const HandState& other);
  HandState& operator=(const HandState& other);

  CGameCard table;
  CGameManager game;             // works on `table`
  int32_t nextDummyTag = kTagFirstBombDummy;

  // ---- The turn of the seat to move, step by step ----
  // Card facts of the three seats; a president in hand is played on.
  void turnCheck();
  // Plays hand entry `column`: a bonus card is captured and replaced (true:
  // the same seat chooses again); otherwise shake or bomb, the play, the
  // draw and its resolution, the puk counts and events.
  bool playCard(int32_t column);
  // Pending choices between two floor cards and the cup, until none is left.
  void resolveChoices(PlayoutPolicy& policy);
  // Applies a floor-card answer to the pending list (played list first).
  void applyFloorChoice(int32_t answer);
  // Captures to the seat, the sweep, the pi every other seat owes, then the
  // trackers' and effects' pending states.
  void takeCaptures();
  // Event payments and the score; at a go score asks the policy.
  PlayoutEnd scoreCheck(PlayoutPolicy& policy);
  // The answer to a go/stop question (1 stop).
  PlayoutEnd applyGoStop(int32_t answer);
  // Passing the turn, or the nagari when every hand is empty.
  PlayoutEnd turnEnd();

  // A whole turn from the turn check.
  PlayoutEnd playTurn(PlayoutPolicy& policy);
  // The rest of a turn from the resolution of choices on.
  PlayoutEnd finishTurn(PlayoutPolicy& policy);
  // Whole turns until the hand ends.
  PlayoutEnd playOut(PlayoutPolicy& policy);

 private:
  void gainCard(int32_t seat, int32_t tag);
  void countPuksAndEvents(int32_t result);
  PlayoutEnd win();
};

static_assert(std::is_trivially_copyable_v<CGameCard>);
