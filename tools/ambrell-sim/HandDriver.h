#pragma once
// Headless turn driver: plays whole hands through the rules core alone, calling
// the core's operations in the same order as the game table does (deal, turn
// check, play, draw, resolution, captures, go/stop, passing the turn, the
// checks between hands), with every motion, effect and view-only step left
// out. Because the order of calls is the table's, the shared generator is
// drawn from in the same order as in the game, and every snapshot is saved at
// the same moments.
//
// The points where the human would be asked are answered by a fixed policy:
// the computer seats' decision operations for the card, the floor card, the
// cup and go/stop; play on with a president in hand; notices are closed at
// once. The driver holds only fixed-size records and allocates nothing while
// a hand is played.
#include <cstdint>

#include "rules/CGameCard.h"
#include "rules/CGameManager.h"

class AppManager;

namespace sim {

// Enough for a hand: 7 plays per seat plus the plays of bonus cards from hands.
inline constexpr int32_t kMaxTurnsPerHand = 40;

enum class HandEnd : int32_t {
  None = 0,        // the hand is still in progress
  Stop,            // a seat stopped (or was stopped on its last card)
  President,       // a president in hand was cashed in
  FloorPresident,  // four cards of a month lay on the floor after the deal
  ThreePuk,        // third puk of the hand, or third in a row
  Nagari,          // all hands empty without a winner
  Cut,             // stopped at a turn boundary by the turn budget
};

// The word a hand end is written as ("stop", "nagari", ...).
const char* hand_end_name(HandEnd end);

// One play: the seat, the hand column chosen, the tag played, the regular tag
// drawn (-1 for a bonus play) and the resolution code (-1 for a bonus play).
struct TurnEntry {
  int32_t seat;
  int32_t column;
  int32_t tag;
  int32_t drawn;
  int32_t result;
};

struct RecordEntry {
  int32_t loser;
  uint64_t owed;
  uint64_t paid;
  int32_t total;  // total multiplier
  int32_t score;  // winner score
};

// What one hand did, as far as this run saw it.
struct HandReport {
  int32_t first_seat;
  bool resumed;
  int32_t deck[kCardPictures];
  TurnEntry turns[kMaxTurnsPerHand];
  int32_t turn_count;
  HandEnd end;
  int32_t winner;  // -1 for a nagari and a cut hand
  int32_t scores[kGameSeats];
  bool has_records;  // settlement records were built during this hand in this run
  RecordEntry records[2];
  uint64_t money[kGameSeats];
  int32_t level;
  int32_t big;  // the profile's big-game multiplier
};

// Where the driver stands when it calls the boundary hook.
enum class Boundary : int32_t {
  HandStart,  // after the deal (snapshot state 1 saved) or after a resume
  TurnEnd,    // the turn passed (snapshot state 1 saved)
  HandEnd,    // the hand ended (settled or nagari)
};

class HandDriver {
 public:
  using BoundaryHook = void (*)(void* context, const HandDriver& driver, Boundary where);

  HandDriver(CGameManager& game, AppManager& profile);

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

  const HandReport& report() const { return report_; }

  // Sum of the money given to bankrupt seats by all hands so far.
  uint64_t refilled_total() const { return refilled_total_; }

  void set_boundary_hook(BoundaryHook hook, void* context) {
    hook_ = hook;
    hook_context_ = context;
  }

  CGameManager& game() const { return game_; }

 private:
  // How the next hand begins.
  enum class NextStart {
    Scene,    // a new game table: take the snapshot back, resume or deal
    Restart,  // a new hand in the same table (after a nagari)
  };

  // Hand start.
  void begin_report(bool resumed);
  void resume_hand();
  void restart_game();
  void between_hand_checks();
  void check_prompts_and_big_game();
  void check_bankruptcies();
  void deal();
  void replace_bonus_on_floor();
  void arrange_floor();

  // One turn, from the turn check to the turn end or the end of the hand.
  HandEnd play_turn();
  // The president questions of the turn check; a hand end or None.
  HandEnd turn_check_president();
  // A play of the chosen column; true when it was a bonus card (the same seat
  // plays again).
  bool play_chosen_card(int32_t column);
  void play_card_bonus(int32_t seat, int32_t column);
  void play_card(int32_t column);
  int32_t draw_and_resolve();
  void count_puks_and_events(int32_t result);
  void resolve_choices();
  void set_card_select(int32_t answer);
  void take_captures();
  void gain_card(int32_t seat, int32_t tag);
  void finish_effects();
  HandEnd score_check();
  HandEnd win(HandEnd end);
  HandEnd turn_end();

  void make_card_bomb(int32_t seat, int32_t column);
  void record_turn(int32_t seat, int32_t column, int32_t tag, int32_t drawn, int32_t result);
  void finish_report(HandEnd end);
  void boundary(Boundary where) {
    if (hook_ != nullptr) hook_(hook_context_, *this, where);
  }

  CGameManager& game_;
  CGameCard& card_;
  AppManager& profile_;
  NextStart next_ = NextStart::Scene;
  int32_t next_dummy_tag_ = kTagFirstBombDummy;
  uint64_t refilled_total_ = 0;
  HandReport report_{};
  BoundaryHook hook_ = nullptr;
  void* hook_context_ = nullptr;
};

}  // namespace sim
