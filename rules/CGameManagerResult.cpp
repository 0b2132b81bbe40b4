// Go/stop, settlement of a hand, money transfers, statistics and records,
// level-up, the big game and bankruptcy refills.
#include <algorithm>
#include <cstring>
#include <limits>

#include "rules/CGameManager.h"
#include "rules/LevelTable.h"
#include "rules/ScoreTable.h"

namespace {

bool isSeat(int32_t seat) { return seat >= 0 && seat < kGameSeats; }

// Entry 4 is the last one drawBigGameMultiplier can pick, as it draws an index modulo 5.
static_assert(kBigGameMultipliers[4] == 32 && kGoScoreThreshold == 3);

// 2^n for a multiplier, kept within 32 bits.
int64_t powerOfTwo(int32_t n) {
  // A count of zero gives the neutral factor 1.
  if (n <= 0) return 1;
  // The shift is done in 64 bits because 2^31 does not fit a signed 32-bit value. Callers that
  // narrow the result cap their exponent at 30 first.
  return int64_t{1} << std::min(n, 31);
}

// winner score x total multiplier x seed money; a negative product owes nothing.
uint64_t moneyOwed(int32_t winnerScore, int32_t totalMul, uint64_t seedMoney) {
  // Both factors are widened before multiplying, so the product of two 32-bit values cannot
  // overflow.
  const int64_t points = int64_t{winnerScore} * int64_t{totalMul};
  if (points <= 0) return 0;
  return mulSaturated(static_cast<uint64_t>(points), seedMoney);
}

}  // namespace

bool CGameManager::isGoScore(int32_t seat, int32_t score) const {
  // The score must beat the one at which the seat last said go: after a go at 3 points, staying at
  // 3 does not qualify, but 4 does.
  return isSeat(seat) && score >= kGoScoreThreshold && score > m_player[seat].last_go_score;
}

void CGameManager::playerSetGoSelect(int32_t score) {
  CGamePlayer& player = turnPlayer();
  // The maximum keeps the bar of isGoScore from dropping. The go count is not raised here;
  // updatePlayerStat(STAT_GO) does that.
  player.last_go_score = std::max(player.last_go_score, score);
  // Only the first go of the hand is kept, since isGoBak later charges that seat; further goes by
  // anyone leave it unchanged.
  if (m_firstGoSeat == -1) m_firstGoSeat = m_turnSeat;
}

int32_t CGameManager::getPlayerGoCount(int32_t seat) const { return isSeat(seat) ? m_player[seat].go_count : 0; }

bool CGameManager::isGoBak(int32_t winner) const { return isSeat(m_firstGoSeat) && m_firstGoSeat != winner; }

// Zero is a valid seat number, so code that fills the records must set payer_seat back to -1
// itself.
void CGameManager::clearScoreInfo() { std::memset(m_scoreInfo, 0, sizeof(m_scoreInfo)); }

// Computes what each loser owes but moves no money; payHandResult does that from these records.
// The winner's points are the same in both records, while gwang-bak and pi-bak depend on the
// loser.
void CGameManager::buildWinScoreInfo(int32_t winner, int32_t bigGame) {
  if (!isSeat(winner)) return;
  clearScoreInfo();
  CGamePlayer& w = m_player[winner];
  const int32_t kwang = w.get_score_gwang();
  const int32_t ten = w.get_score_ten();
  const int32_t line = w.get_score_line();
  const int32_t pi = w.get_score_pi();
  const bool goBak = isGoBak(winner);

  int32_t record = 0;
  for (int32_t loser = 0; loser < kGameSeats; ++loser) {
    if (loser == winner) continue;
    const CGamePlayer& l = m_player[loser];
    // Losers are visited in ascending seat order: if seat 1 wins, record 0 is for seat 0 and
    // record 1 for seat 2.
    S_WIN_SCORE_INFO& info = m_scoreInfo[record++];
    info.kwang_score = kwang;
    info.ten_score = ten;
    info.line_score = line;
    info.pi_score = pi;
    info.go_count = w.go_count;
    info.hongdan = w.score.hongdan;
    info.cheongdan = w.score.cheongdan;
    info.chodan = w.score.chodan;
    info.godori = w.score.godori;
    info.kwang_count = w.score.kwang_count;
    info.ten_count = w.score.ten_count;
    info.line_count = w.score.line_count;
    info.pi_count = w.score.pi_count;
    info.loser_seat = loser;
    info.winner_score = w.current_score;
    info.payer_seat = -1;
    info.seed_money = m_seedMoney;

    if (goBak) {
      // Under go-bak the doubling starts with the winner's first go: 0, 1, 2 goes give 1, 2, 4.
      info.go_mul = static_cast<int32_t>(powerOfTwo(std::min(w.go_count, 30)));
    } else {
      // Without go-bak the first two goes add no factor: 2 goes give 1, 3 give 2, 4 give 4.
      info.go_mul = w.go_count >= kGoMultiplierFrom
                        ? static_cast<int32_t>(powerOfTwo(std::min(w.go_count - (kGoMultiplierFrom - 1), 30)))
                        : 1;
    }
    info.gwangbak_mul = (l._get_count_getcard(CARD_KWANG, false, -1) == 0 && kwang > 0) ? kPenaltyMultiplier : 1;
    info.mungbak_mul = w._get_count_getcard(CARD_TEN, false, -1) >= kMungbakTens ? kPenaltyMultiplier : 1;
    const int32_t loserPi = l._get_count_getcard(CARD_PI, true, -1);
    // A loser without a single pi is exempt, because the range starts at 1. The count is weighted,
    // so a double pi weighs more than one card.
    info.pibak_mul = (pi > 0 && loserPi >= kPibakMinPi && loserPi <= kPibakMaxPi) ? kPenaltyMultiplier : 1;
    info.spare_mul = 1;
    info.shake_mul = w.shake_count > 0 ? static_cast<int32_t>(powerOfTwo(std::min(w.shake_count, 30))) : 1;
    info.nagari_mul = m_nagari == 1 ? kPenaltyMultiplier : 1;
    info.president_mul = w.president_mul > 0 ? w.president_mul : 1;
    info.big_game_mul = bigGame;

    const int32_t muls[9] = {info.go_mul,    info.gwangbak_mul, info.mungbak_mul,    info.pibak_mul,   info.spare_mul,
                             info.shake_mul, info.nagari_mul,   info.president_mul, info.big_game_mul};
    int64_t total = 1;
    // Clamping after every factor keeps the running total within 32 bits, so the next 64-bit
    // product cannot overflow. For example, go 2, pi-bak 2 and shake 2 with the rest at 1 give 8;
    // a score of 5 then owes 40 times the seed money.
    for (int32_t m : muls) total = std::clamp<int64_t>(total * m, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max());
    info.total_mul = clampToInt32(total);
    info.money_owed = moneyOwed(info.winner_score, info.total_mul, m_seedMoney);
  }
}

// Used for wins with a fixed number of points. The score replaces the winner's current score and
// no multiplier applies: total_mul is 1 while the single factors stay 0 from the clearing. A score
// of 3 makes each loser owe three times the seed money.
void CGameManager::setWinScoreInfoDefult(int32_t winner, int32_t score) {
  if (!isSeat(winner)) return;
  m_player[winner].current_score = score;
  clearScoreInfo();
  int32_t record = 0;
  for (int32_t loser = 0; loser < kGameSeats; ++loser) {
    if (loser == winner) continue;
    S_WIN_SCORE_INFO& info = m_scoreInfo[record++];
    info.loser_seat = loser;
    info.winner_score = score;
    info.fixed_score = score;
    info.payer_seat = -1;
    info.seed_money = m_seedMoney;
    info.total_mul = 1;
    info.money_owed = moneyOwed(score, 1, m_seedMoney);
  }
}

uint64_t CGameManager::updateWinMoney(uint64_t amount, int32_t toSeat, int32_t fromSeat) {
  if (!isSeat(toSeat) || !isSeat(fromSeat) || toSeat == fromSeat) return 0;
  // A seat at or above the ceiling has no room; testing first keeps the unsigned subtraction from
  // wrapping.
  const uint64_t room = m_money[toSeat] < kGameMoneyCeiling ? kGameMoneyCeiling - m_money[toSeat] : 0;
  // Asked for 500 from a seat holding 300, with room for 1000, it moves 300.
  const uint64_t moved = std::min({amount, m_money[fromSeat], room});
  m_money[fromSeat] -= moved;
  m_money[toSeat] += moved;
  return moved;
}

// The settlement records must already be built for the seat to move, since the amounts and loser
// seats are read from them.
void CGameManager::payHandResult() {
  if (!isSeat(m_turnSeat)) return;
  const int32_t winner = m_turnSeat;
  m_winner = winner;
  m_firstSeat = winner;

  // Payment: with go-bak the first-go loser pays both records.
  if (isGoBak(winner)) {
    // With 400 and 600 owed, the first-go seat is asked for 1000 in its own record, and the other
    // record is closed with nothing asked or paid.
    const uint64_t both = addSaturated(m_scoreInfo[0].money_owed, m_scoreInfo[1].money_owed);
    for (S_WIN_SCORE_INFO& info : m_scoreInfo) {
      if (info.loser_seat == m_firstGoSeat) {
        settleRecord(info, both, winner);
      } else {
        info.money_asked = 0;
        info.money_paid = 0;
        info.payer_seat = m_firstGoSeat;
        info.short_cause = SHORT_NONE;
      }
    }
  } else {
    for (S_WIN_SCORE_INFO& info : m_scoreInfo) settleRecord(info, info.money_owed, winner);
  }
}

void CGameManager::settleRecord(S_WIN_SCORE_INFO& info, uint64_t amount, int32_t winner) {
  const int32_t loser = info.loser_seat;
  // Must be read before the transfer, which lowers the loser's money; the comparison below needs
  // the earlier balance.
  const uint64_t held = isSeat(loser) ? m_money[loser] : 0;
  info.money_asked = amount;
  info.money_paid = updateWinMoney(amount, winner, loser);
  info.payer_seat = loser;
  if (info.money_paid >= amount) {
    info.short_cause = SHORT_NONE;
  } else {
    // If 1000 is asked of a loser holding 600, moving 600 means its money ran out, while moving
    // 400 means the winner hit the ceiling.
    info.short_cause = info.money_paid == held ? SHORT_LOSER_MONEY : SHORT_CEILING;
  }
}

int32_t CGameManager::getEventScore(int32_t event) const {
  return (event >= 0 && event < kEventCount) ? kEventScores[event] : 0;
}

// Each other seat pays the full event amount at once, as far as its money and the ceiling allow.
// These payments are not entered in the settlement records.
void CGameManager::setResultEvent(int32_t event, int32_t seat) {
  if (!isSeat(seat)) return;
  const uint64_t amount = mulSaturated(static_cast<uint64_t>(getEventScore(event)), m_seedMoney);
  for (int32_t other = 0; other < kGameSeats; ++other) {
    if (other != seat) updateWinMoney(amount, seat, other);
  }
}

bool CGameManager::setPasanChk(int32_t seat) {
  // Only a seat with exactly zero money is refilled; true tells the caller that a refill took
  // place.
  if (!isSeat(seat) || m_money[seat] != 0) return false;
  m_money[seat] = level_table::refill_money(m_level);
  return true;
}

int32_t CGameManager::drawBigGameMultiplier(int64_t seconds) {
  m_random.setSeed(seconds + m_randomCounter);
  // Raising the counter gives another draw in the same second a different seed. The unsigned
  // addition wraps instead of overflowing.
  m_randomCounter = static_cast<int32_t>(static_cast<uint32_t>(m_randomCounter) + 1u);
  return kBigGameMultipliers[m_random.next() % 5];
}
