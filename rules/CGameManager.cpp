// Construction, hand start, access to the seats' hands and the questions.
#include "rules/CGameManager.h"

#include <cstring>

#include "rules/LevelTable.h"

namespace {

// Seat fields use -1 for "none" (m_winner, m_firstGoSeat), so this check also keeps such a mark
// from indexing m_player.
bool isSeat(int32_t seat) { return seat >= 0 && seat < kGameSeats; }

}  // namespace

// Leaves a manager with no hand in play: money, stake and level are zero and the engine stands at
// Over. The -1 marks for no question and no first go are put in place by init_start, which has to
// run before a hand is played.
CGameManager::CGameManager()
    : m_table{},
      m_scoreInfo{},
      m_turn{},
      m_question{},
      m_money{},
      m_seedMoney(0),
      m_level(0),
      m_winner(-1),
      m_firstSeat(0),
      m_firstGoSeat(0),
      m_turnSeat(0),
      m_aiLevel(0),
      m_nagari(0),
      m_cupChoice(0),
      m_kwangEffect(0),
      m_sweepFlag(0),
      m_randomCounter(0),
      m_bigGameCountdown(kBigGamePeriod),
      m_newRecordKind(0),
      m_random{},
      m_engine{},
      m_scoreMemo{} {
  m_engine.phase = HandPhase::Over;
  m_engine.last_step = HandPhase::Over;
  m_engine.decision = {DecisionKind::None, -1, 0, 0};
  m_engine.next_dummy_tag = kTagFirstBombDummy;
  m_engine.played_column = -1;
  m_engine.played_tag = -1;
}

// Resets what belongs to a single hand. Money, level, m_nagari and m_firstSeat are left alone
// because they carry over: payHandResult stores the winner in m_firstSeat, so that seat opens the
// next hand.
void CGameManager::init_start(int32_t aiLevelCode, int64_t seconds) {
  clearQuestion(QUESTION_NONE);
  // turnPlayer() indexes m_player with m_turnSeat unchecked, so a first seat out of range must be
  // replaced before it is copied there.
  if (!isSeat(m_firstSeat)) m_firstSeat = 0;
  m_turnSeat = m_firstSeat;
  m_firstGoSeat = -1;
  m_winner = -1;
  m_cupChoice = 0;
  m_aiLevel = aiLevelCode;
  m_table.init_game(m_random, seconds);
  for (CGamePlayer& player : m_player) player.init();
  resetTurnInfo();
}

int32_t CGameManager::playerOwnSetTag(int32_t seat, int32_t tag, int32_t index) {
  if (!isSeat(seat)) return -1;
  return m_player[seat].cplayer_set_tag_to_own(tag, index);
}

void CGameManager::playerOwnRemoveTag(int32_t seat, int32_t index) {
  if (!isSeat(seat)) return;
  m_player[seat].cplayer_remove_tag_to_own(index);
}

int32_t CGameManager::playerOwnCountCard(int32_t seat) const {
  return isSeat(seat) ? m_player[seat].cplayer_get_own_card_count() : 0;
}

int32_t CGameManager::playerOwnGetTag(int32_t seat, int32_t index) const {
  return isSeat(seat) ? m_player[seat].getOwnValue(index, OWN_TAG) : -1;
}

int32_t CGameManager::playerOwnCardInfoGet(int32_t seat, int32_t index, int32_t field) const {
  return isSeat(seat) ? m_player[seat].getOwnValue(index, field) : -1;
}

void CGameManager::playerOwnCardInfoUpdate(int32_t seat) {
  if (!isSeat(seat)) return;
  // A negative month means that no president was found. The first argument limits the president
  // search to the seat to move.
  const int32_t month = m_player[seat].cplayer_set_card_info(seat == m_turnSeat, m_table);
  // The floor president after the deal is asked first and ends the hand; a
  // president found in the hand must not replace it.
  if (month >= 0 && m_question.kind != QUESTION_PRESIDENT_BADAK) pop_set_president(month);
}

CGamePlayer* CGameManager::get_player(int32_t seat) { return isSeat(seat) ? &m_player[seat] : nullptr; }

void CGameManager::setFirst() { turnPlayer().first_turn = 0; }

bool CGameManager::isFirstPlay() const { return turnPlayer().first_turn != 0; }


// Raises the counter first and returns the new value, so the first shake returns 1. An unknown
// selector changes nothing and returns -1.
int32_t CGameManager::updatePlayerStat(int32_t which) {
  CGamePlayer& player = turnPlayer();
  switch (which) {
    case STAT_GO: return ++player.go_count;
    case STAT_SHAKE: return ++player.shake_count;
    case STAT_PUK: return ++player.puk_count;
    default: return -1;
  }
}

// Writes only the kind and parameter 0; an event code already in the record stays pending beside
// the question.
void CGameManager::pop_set_go(int32_t goCount) {
  m_question.kind = QUESTION_GO_STOP;
  m_question.param[0] = goCount;
}

void CGameManager::pop_set_president(int32_t month) {
  m_question.kind = QUESTION_PRESIDENT;
  m_question.param[0] = month;
}

void CGameManager::pop_set_president_badak(int32_t month) {
  m_question.kind = QUESTION_PRESIDENT_BADAK;
  m_question.param[0] = month;
}

void CGameManager::setPresidentGo() {
  CGamePlayer& player = turnPlayer();
  // Zero stands for "no president yet", so it cannot simply be doubled: successive calls give 2,
  // 4, 8. buildWinScoreInfo reads the zero as a factor of 1.
  player.president_mul = player.president_mul == 0 ? 2 : player.president_mul * 2;
}

void CGameManager::resetTurnInfo() {
  // Tags and slots are cleared to -1 because 0 is a real card tag.
  for (S_PLAYED_CARD& entry : m_turn.played) entry = {-1, -1};
  m_turn.played_slot = -1;
  m_turn.played_pos = 0;
  m_turn.drawn_slot = -1;
  m_turn.drawn_tag = -1;
  m_turn.drawn_pos = 0;
  for (int32_t& tag : m_turn.played_get) tag = -1;
  for (int32_t& tag : m_turn.drawn_get) tag = -1;
  m_turn.pi_owed = 0;
  m_turn.bomb_flag = 0;
  m_turn.played_big_hit = 0;
  m_turn.drawn_big_hit = 0;
  m_kwangEffect = 0;
  m_sweepFlag = 0;
}

void CGameManager::clearQuestion(int32_t closedKind) {
  // The event has to be read before the whole record is overwritten. Closing kind 9 with event 2
  // pending leaves kind -1 and event 2; closing kind 5 drops both.
  const int32_t event = m_question.event;
  m_question = {-1, -1, {-1, -1, -1, -1}, -1, -1};
  if (closedKind == QUESTION_CUP || closedKind == QUESTION_SELECT_CARD) m_question.event = event;
}

int32_t CGameManager::getGainClass(int32_t pic) const {
  if (pic == kCupPicture && m_cupChoice == 2) return CARD_PI;
  return CGameCard::getCardClass(pic);
}

// Tags are rewritten in place. With dummies at entries 6 and 5 of seat 0 and entry 6 of seat 2,
// they become 51, 52 and 53, and 54 is returned. m_engine.next_dummy_tag is not touched here, so
// the caller has to store the result if the engine is to continue from it.
int32_t CGameManager::renumberBombCards() {
  int32_t next = kTagFirstBombDummy;
  for (CGamePlayer& player : m_player) {
    for (int32_t i = CGamePlayer::kOwnCards - 1; i >= 0; --i) {
      int32_t& tag = player.own[i].tag;
      if (tag >= kTagFirstBombDummy && tag < kTagPlayedOut) tag = next++;
    }
  }
  return next;
}

uint64_t CGameManager::getSeedMoney(int32_t level) const { return level_table::seed_money(level); }

uint64_t CGameManager::getGoalMoney(int32_t level) const { return level_table::goal_money(level); }
