#pragma once
// The game manager: a hand of play as one value. It owns the table state
// (CGameCard), the three seat records, the seats' money, the record of the
// turn in progress, the pending question for a popup, the bookkeeping that
// links one hand to the next, the hand's random generator and where the hand
// engine stands. It holds no pointer and allocates nothing: a copy is a plain
// memory copy (the look-ahead plays copies to their end).
//
// The manager's operations are the rule steps; the hand engine
// (HandEngine.h) calls them in the table's order. The process-wide hand the
// table plays is flow/TableHand.h's.
//
// Topics by source file:
//   CGameManager.cpp          construction, hand start, hand access, questions
//   CGameManagerTurn.cpp      playing, drawing, floor placement and captures
//   CGameManagerResult.cpp    go/stop, settlement arithmetic, money, the big-game draw
//   CGameManagerSnapshot.cpp  the check of a saved or held hand, its bookkeeping
//   CGameManagerAI.cpp        the computer seats' decisions
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "rules/CGameCard.h"
#include "rules/CGamePlayer.h"
#include "rules/ScoreMemo.h"
#include "rules/Money.h"
#include "rules/Random.h"

inline constexpr int32_t kGameSeats = 3;
// The seat the table plays for the person in front of it: its questions go
// through the question record (a popup), and a choice between two floor
// cards that are alike is not asked of it.
inline constexpr int32_t kHumanSeat = 0;
inline constexpr int32_t kTurnListSize = 8;

// Question kinds of the question record.
enum QuestionKind : int32_t {
  QUESTION_NONE = -1,
  QUESTION_EVENT_FIRST_PUK = 0,     // notice of event 0
  QUESTION_EVENT_TWO_PUKS = 1,      // notice of event 1
  QUESTION_EVENT_FIRST_DDADAK = 2,  // notice of event 2
  QUESTION_GO_STOP = 5,             // param 0: go count so far; answer 1 stop
  QUESTION_PRESIDENT = 6,           // param 0: month; answer 1 win with 10, 0 play on
  QUESTION_CUP = 8,                 // answer 1: the cup counts as a double pi
  QUESTION_SELECT_CARD = 9,         // params 0, 1: pictures at positions 0, 1; answer 0/1
  QUESTION_PRESIDENT_BADAK = 10,    // param 0: month; any answer: 3-point win
};

// Special events of a turn (event code of the question record).
enum EventCode : int32_t {
  EVENT_NONE = -1,
  EVENT_FIRST_PUK = 0,       // puk on the seat's first turn
  EVENT_TWO_PUKS = 1,        // second puk in consecutive turns
  EVENT_FIRST_DDADAK = 2,    // ddadak on the seat's first turn
  EVENT_THREE_PUKS = 3,      // third puk of the hand (ends the hand)
  EVENT_THREE_PUKS_ROW = 4,  // third puk in consecutive turns (ends the hand)
};

// Result codes of set_play_result.
enum PlayResult : int32_t {
  PLAY_RESULT_NONE = -1,
  PLAY_RESULT_KISS = 0,
  PLAY_RESULT_PUK = 1,
  PLAY_RESULT_DDADAK = 2,
  PLAY_RESULT_OWN_PUK_EATEN = 100,
};

// Entry 0 of a capture list holding this value: a choice between two floor
// cards is pending for that list.
inline constexpr int32_t kCaptureChoicePending = 100;


// How a hand ended (None while it is played; Cut: stopped by a driver at a
// turn boundary, the hand left as saved).
enum class HandEnd : int32_t {
  None = 0,        // the hand is still in progress
  Stop,            // a seat stopped (or was stopped on its last card)
  President,       // a president in hand was cashed in
  FloorPresident,  // four cards of a month lay on the floor after the deal
  ThreePuk,        // third puk of the hand, or third in a row
  Nagari,          // all hands empty without a winner
  Cut,             // stopped at a turn boundary by the turn budget
};

// The step of the hand engine (rules/HandEngine.h) that runs next.
enum class HandPhase : int32_t {
  Over = 0,       // no hand in play (settled, nagari, or not started)
  DealFloor,      // three cards to the floor (deal passes 1 and 3)
  DealSeats,      // a pass of cards to the seats (passes 2 and 4)
  DealEnd,        // the deal is done
  BonusOnFloor,   // a bonus card on the floor goes to the seat to move
  AfterDealSave,  // the dealt hand was saved
  TurnCheck,      // card facts, marks and presidents of the seat to move
  AwaitDecision,  // a decision is pending
  PlayBonus,      // (paced step) a bonus card from the hand was played
  PlayShake,      // (paced step) a shake was shown
  ShakeShown,     // the shaken card is played
  PlayCard,       // (paced step) a card left the hand
  CardBack,       // the draw and the resolution of the turn
  Choices,        // the turn's choices, then the captures
  Effects,        // sweep, kwang and set effects
  ResultGo,       // events, the score, go or stop
  ComputerGo,     // a computer seat's go/stop decision
  AfterTurnSave,  // the turn passed and was saved
  AfterNagari,    // the nagari was saved
  AfterWin,       // the settlement ran
  Answered,       // the pending decision was answered; the answer is applied next
  Captures,       // (paced step) the captures and the pi owed
  AfterBonusSave, // a bonus card from the hand was played and saved
};

// Decisions the engine asks for.
enum class DecisionKind : int32_t {
  None = -1,
  Card = 0,        // hand entry of the seat to move
  Floor,           // which of two floor cards (which: 0 played slot, 1 drawn slot)
  Cup,             // 1: the cup counts as a double pi
  GoStop,          // 1 stop, 0 go
  President,       // 1 win with 10 points, 0 play on (seat 0 only)
  FloorPresident,  // the floor president: any answer, a 3-point win
  Notice,          // an event notice acknowledged (the payment follows)
};

struct S_PENDING_DECISION {
  DecisionKind kind;
  int32_t seat;
  int32_t which;
  int32_t popup;  // 1: asked through the question record (closed with clearQuestion)
};

// Where the hand engine stands; part of the hand's value.
struct S_ENGINE_STATE {
  HandPhase phase;
  HandPhase last_step;      // the paced step that ran last
  S_PENDING_DECISION decision;
  HandEnd end;              // how the hand ended, once it has
  int32_t deal_pass;        // 1..5 during the deal
  int32_t next_dummy_tag;   // tag of the next bomb dummy card
  int32_t save_state;       // snapshot state of a Save stop
  int32_t refresh_after;    // 1: the turn's end came from the score check (scores refreshed after)
  int32_t danger_after_win; // 1: the danger flags of the records follow the settlement
  int32_t played_column;    // the play being resolved
  int32_t played_tag;
  int32_t answer;           // the answer of an Answered decision
};

// The hand bookkeeping that travels with the snapshot.
struct S_HAND_BOOKKEEPING {
  int32_t level;
  int32_t firstSeat;
  int32_t firstGoSeat;
  int32_t turnSeat;
  int32_t aiLevel;
  int32_t nagari;
  int32_t cupChoice;
};

// Multipliers of a settlement record.
inline constexpr int32_t kGoMultiplierFrom = 3;  // from this go on, each go doubles the payment
inline constexpr int32_t kMungbakTens = 7;       // mung-bak: the winner holds this many ten cards
inline constexpr int32_t kPibakMinPi = 1;        // pi-bak: the loser holds 1..5 pi (weighted)
inline constexpr int32_t kPibakMaxPi = 5;        //   while the winner scores with pi
// Gwang-bak: the winner scores with kwang and the loser holds none.

// The kwang effect after a capture (m_kwangEffect): the seat's kwang count
// (3..5), or this code for three kwang with the rain kwang among them.
inline constexpr int32_t kKwangEffectRainThree = 2;
// The kwang code of a seat (CGamePlayer::get_eff_gwang): its kwang count
// plus this for the rain kwang.
inline constexpr int32_t kRainKwangCode = 10;

// Hands between two big-game offers.
inline constexpr int32_t kBigGamePeriod = 5;

// A seat's score is a go score from this many points up (and above its last).
inline constexpr int32_t kGoScoreThreshold = 3;

// Counters of the seat to move raised by updatePlayerStat.
enum StatSelector : int32_t { STAT_GO = 0, STAT_SHAKE = 1, STAT_PUK = 2 };

// Settlement record: what one losing seat owes the winner. Rebuilt whenever a
// seat reaches a go/stop decision or wins outright.
struct S_WIN_SCORE_INFO {
  uint64_t money_owed;   // winner score x total multiplier x seed money
  uint64_t money_paid;   // what actually moved at settlement
  int32_t go_mul;
  int32_t gwangbak_mul;  // 2 or 1
  int32_t mungbak_mul;   // 2 or 1
  int32_t pibak_mul;     // 2 or 1
  int32_t spare_mul;     // always 1
  int32_t shake_mul;     // 2^shakes of the winner, or 1
  int32_t nagari_mul;    // 2 after a nagari, else 1
  int32_t president_mul; // the winner's president multiplier, or 1
  int32_t big_game_mul;  // the profile's big-game multiplier
  int32_t kwang_score;   // the winner's category scores
  int32_t ten_score;
  int32_t line_score;
  int32_t pi_score;
  int32_t go_count;      // the winner's go count
  int32_t hongdan;       // the winner's set bonuses (3, 3, 3, 5 or 0)
  int32_t cheongdan;
  int32_t chodan;
  int32_t godori;
  int32_t loser_seat;    // the seat this record charges
  int32_t winner_score;  // the winner's current score
  int32_t total_mul;     // product of the nine multipliers
  // ---- What the settlement did, for the score breakdown. The records are
  // never saved, so these fields change no file. ----
  int32_t kwang_count;   // the winner's captured cards by class (pi by value, as the score counts them)
  int32_t ten_count;
  int32_t line_count;
  int32_t pi_count;
  int32_t fixed_score;   // the points of a fixed-score win (president, floor president, three puks), else 0
  int32_t payer_seat;    // the seat that paid this record at settlement (go-bak: the first-go seat), -1 before
  uint64_t seed_money;   // the stake per point money_owed was computed with
  uint64_t money_asked;  // what settlement asked of this record's loser: its money owed, under go-bak
                         // both records' for the first-go seat and nothing for the other
  int32_t short_cause;   // why money_paid fell short of money_asked (ShortPayment)
};
static_assert(offsetof(S_WIN_SCORE_INFO, go_mul) == 16);
static_assert(offsetof(S_WIN_SCORE_INFO, total_mul) == 16 + 20 * 4);

// Why a loser paid less than settlement asked of it.
enum ShortPayment : int32_t {
  SHORT_NONE = 0,        // paid in full
  SHORT_LOSER_MONEY = 1, // the loser's money ran out
  SHORT_CEILING = 2,     // the winner reached the money ceiling
};

// One played-list entry: the card and the hand entry it came from.
struct S_PLAYED_CARD {
  int32_t tag;    // -1 empty
  int32_t index;  // hand entry, -1 for bonus cards drawn during the turn
};

// The turn in progress; cleared at the start of every play (resetTurnInfo).
struct S_TURN_INFO {
  S_PLAYED_CARD played[kTurnListSize];  // 0 the played card, 1..2 a bomb's others, then drawn bonus cards
  int32_t played_slot;                  // floor slot of the played card
  int32_t played_pos;                   // next position used on the played slot
  int32_t drawn_slot;                   // floor slot of the drawn card
  int32_t drawn_tag;                    // the regular card drawn this turn
  int32_t drawn_pos;                    // position the drawn card takes
  int32_t played_get[kTurnListSize];    // captured by the played card (100 in entry 0: choice)
  int32_t drawn_get[kTurnListSize];     // captured by the drawn card (same convention)
  int32_t pi_owed;                      // pi each opponent hands over
  uint8_t bomb_flag;
  uint8_t played_big_hit;               // stronger landing effect of the played card
  uint8_t drawn_big_hit;                // stronger landing effect of the drawn card
};

// The pending in-game question; every field -1 when nothing is pending.
struct S_QUESTION_INFO {
  int32_t kind;
  int32_t event;
  int32_t param[4];
  int32_t answer;
  int32_t spare;
};

class CGameManager {
 public:
  // ---- 1. table state and the three seat records ----
  CGameCard m_table;
  CGamePlayer m_player[kGameSeats];
  // ---- 2. settlement records: 0 the lower-numbered loser, 1 the higher ----
  S_WIN_SCORE_INFO m_scoreInfo[2];
  // ---- 3. turn record ----
  S_TURN_INFO m_turn;
  // ---- 4. question record ----
  S_QUESTION_INFO m_question;
  // ---- 5. money ----
  uint64_t m_money[kGameSeats];
  uint64_t m_seedMoney;        // stake per point of the level
  // ---- 6. hand bookkeeping ----
  int32_t m_level;             // the human's level
  int32_t m_winner;            // winner of the last settled hand, -1 during a hand
  int32_t m_firstSeat;         // seat that moves first in the next hand
  int32_t m_firstGoSeat;       // first seat to declare go this hand, -1 none
  int32_t m_turnSeat;          // seat to move
  int32_t m_aiLevel;           // one level digit per seat (rules/AiLevel.h), 0: all at level 0
  int32_t m_nagari;            // 1: the previous hand was a nagari
  int32_t m_cupChoice;         // 0 undecided, 1 ten, 2 double pi
  int32_t m_kwangEffect;       // 0, or a kwang effect code (3..5, kKwangEffectRainThree) after a kwang capture
  int32_t m_sweepFlag;         // 1 after a capture that emptied the floor
  int32_t m_randomCounter;     // added to the time when seeding the generator
  int32_t m_bigGameCountdown;  // hands until the next big-game offer (5 at start)
  int32_t m_newRecordKind;     // 0 none, 1 money record, 2 score record
  // ---- 7. the hand's own generator and the engine's place ----
  Random m_random;
  S_ENGINE_STATE m_engine;
  // ---- 8. not saved: what each seat's score block was last computed from ----
  S_SCORE_MEMO m_scoreMemo[kGameSeats];

  // ---- Hand start and deal ----
  // A new hand: the seat to move is the first seat, the computer levels are
  // `aiLevelCode`, the deck is shuffled with the calendar `seconds`.
  void init_start(int32_t aiLevelCode, int64_t seconds);
  int32_t playerOwnSetTag(int32_t seat, int32_t tag, int32_t index);
  void playerOwnRemoveTag(int32_t seat, int32_t index);
  int32_t playerOwnCountCard(int32_t seat) const;
  int32_t playerOwnGetTag(int32_t seat, int32_t index) const;
  int32_t playerOwnCardInfoGet(int32_t seat, int32_t index, int32_t field) const;
  // Refreshes the seat's hand facts (president search only for the seat to
  // move); a president found raises question 6 unless the floor president
  // (question 10) is already pending.
  void playerOwnCardInfoUpdate(int32_t seat);
  CGamePlayer* get_player(int32_t seat);  // nullptr outside 0..2
  void setFirst();
  bool isFirstPlay() const;

  // ---- Playing ----
  bool isPlayShake(int32_t seat, int32_t index);
  void pop_set_shake(int32_t seat, int32_t index);
  void processPlayCard(int32_t index);
  // `last` is accepted for the table's calling form and not used.
  void processPlayCard_Back(int32_t drawnTag, bool last = false);
  int32_t set_play_result(bool last);
  void play_result_to_badak(int32_t which, int32_t slot, bool keepBonus);
  void play_result_to_get(int32_t which, int32_t slot, int32_t pos);
  bool pop_set_select_card(int32_t which);
  int32_t playerGainSetTag(int32_t seat, int32_t tag, int32_t pic, int32_t cardClass);
  int32_t get_other_pi(int32_t victim, int32_t owed);
  bool playerArrangePi(int32_t seat);
  int32_t playerGainCountCard(int32_t seat, int32_t cardClass, bool weighted, int32_t stopTag) const;
  int32_t playerGainGetLastPiTag(int32_t seat) const;
  int32_t playerGainGetTag(int32_t seat, int32_t cardClass, int32_t index) const;
  int32_t updatePlayerStat(int32_t which);

  // ---- Questions ----
  void pop_set_go(int32_t goCount);
  void pop_set_president(int32_t month);
  void pop_set_president_badak(int32_t month);
  void setPresidentGo();

  // ---- Turn helpers shared by the table and the simulator ----
  // Clears the turn record for a new play (also the kwang effect code and the
  // sweep flag).
  void resetTurnInfo();
  // Clears the question record after a popup of `closedKind` closed. Closing
  // a card-choice or cup question (kinds 9, 8) keeps the turn's pending event
  // code, which is paid later in the same turn.
  void clearQuestion(int32_t closedKind);
  // Capture class of a picture: its catalogue class, but pi (3) for the cup
  // when the cup choice is 2.
  int32_t getGainClass(int32_t pic) const;
  // Gives every bomb dummy card in the hands a fresh tag from 51 upward
  // (seats 0..2, hand entries 6 down to 0); returns the next free tag.
  int32_t renumberBombCards();

  // ---- Go/stop, hand result and money ----
  bool isGoScore(int32_t seat, int32_t score) const;
  void playerSetGoSelect(int32_t score);
  int32_t getPlayerGoCount(int32_t seat) const;
  // The settlement records of `winner`'s current score against the two
  // other seats, at the big-game multiplier `bigGameMul`.
  void buildWinScoreInfo(int32_t winner, int32_t bigGameMul);
  void setWinScoreInfoDefult(int32_t winner, int32_t score);
  // The money of a won hand: the seat to move wins, the first seat becomes
  // the winner and the losers pay (go-bak included).
  void payHandResult();
  // Moves min(amount, what the from-seat has, ceiling - what the to-seat has)
  // and returns what moved: money is neither made nor lost, and no seat ends
  // above kGameMoneyCeiling.
  uint64_t updateWinMoney(uint64_t amount, int32_t toSeat, int32_t fromSeat);
  int32_t getEventScore(int32_t event) const;
  void setResultEvent(int32_t event, int32_t seat);
  bool setPasanChk(int32_t seat);
  uint64_t getSeedMoney(int32_t level) const;
  uint64_t getGoalMoney(int32_t level) const;
  // A big-game multiplier drawn from the hand's generator seeded with the
  // calendar `seconds` plus the random counter (which is raised).
  int32_t drawBigGameMultiplier(int64_t seconds);
  // True when the first-go seat is set and is not `winner`: the first-go
  // loser pays both records.
  bool isGoBak(int32_t winner) const;

  // ---- Hand snapshot (CGameManagerSnapshot.cpp) ----
  // True when the blocks hold a hand that can be played on: every tag in
  // range, each card tag 0..50 in exactly one place (pile beyond the cursor,
  // a hand, the floor, a captured pile), cursor and counts consistent,
  // seats, slots and counters in range.
  static bool isPlayableHand(const CGameCard& table, const CGamePlayer (&seats)[kGameSeats],
                             const S_HAND_BOOKKEEPING& book);
  // The same check on the hand held in memory (tests and tools call it at
  // turn boundaries).
  bool checkCurrentHand() const;
  // The bookkeeping that travels with the snapshot, and its repair: values a
  // damaged save could hold are brought back in range.
  S_HAND_BOOKKEEPING bookkeeping() const;
  static void repairBookkeeping(S_HAND_BOOKKEEPING& book);

  // ---- Opponent AI (CGameManagerAI.cpp) ----
  // The decision of the seat to move at its level; level 0 draws from the
  // hand's generator seeded with the calendar `seconds`.
  int32_t getAICard(int64_t seconds);
  int32_t getAISelCard(int32_t which, int64_t seconds);
  int32_t getAIDpi(int64_t seconds);
  int32_t getAIGo(int64_t seconds);
  // The level seat `seat` plays at in the current hand.
  int32_t getSeatAiLevel(int32_t seat) const;

  CGameManager();

 private:
  CGamePlayer& turnPlayer() { return m_player[m_turnSeat]; }
  const CGamePlayer& turnPlayer() const { return m_player[m_turnSeat]; }
  static void appendTag(int32_t (&list)[kTurnListSize], int32_t tag);
  void clearScoreInfo();
  // Moves `amount` from the record's loser to `winner` and keeps in the
  // record what was asked, what moved, who paid and why it fell short.
  void settleRecord(S_WIN_SCORE_INFO& info, uint64_t amount, int32_t winner);
  void seedForDecision(int64_t seconds);
};

static_assert(std::is_trivially_copyable_v<CGameManager>, "a hand is copied by a plain memory copy");
