#pragma once
// The points of the captured piles and of the hand's events, named once: the
// seat's score block (CGamePlayer), the settlement (CGameManager) and the
// rules pages of the asset generator all read them from here.
#include <cstdint>

// Kwang: three without the rain kwang, three with it, four, all five.
inline constexpr int32_t kKwangScoreThree = 3;
inline constexpr int32_t kKwangScoreThreeWithRain = 2;
inline constexpr int32_t kKwangScoreFour = 4;
inline constexpr int32_t kKwangScoreFive = 15;
inline constexpr int32_t kKwangScoringFrom = 3;  // kwang held before kwang scores

// Ten and ribbon cards: one point from this many cards, one more per card.
inline constexpr int32_t kCountScoringFrom = 5;
// Pi: one point from this many (weighted) pi, one more per pi.
inline constexpr int32_t kPiScoringFrom = 10;

// Set bonuses: the three godori birds, three ribbons of one colour.
inline constexpr int32_t kGodoriBonus = 5;
inline constexpr int32_t kRibbonSetBonus = 3;
inline constexpr int32_t kSetCards = 3;  // cards of a set (three birds, three ribbons)

// Points each go adds to the seat's score.
inline constexpr int32_t kPointsPerGo = 1;

// Pi every other seat gives for each kiss, ddadak, eaten puk, bomb or sweep.
inline constexpr int32_t kPiPerTakeEvent = 1;

// Points of the event codes (EventCode): a first puk, two puks in a row, a
// first ddadak, three puks, three puks in a row.
inline constexpr int32_t kEventCount = 5;
inline constexpr int32_t kEventScores[kEventCount] = {5, 10, 5, 20, 20};

// A president held in hand may be cashed in for this many points; the floor
// president wins with the other.
inline constexpr int32_t kPresidentScore = 10;
inline constexpr int32_t kFloorPresidentScore = 3;

// Each multiplier of a settlement doubles the payment.
inline constexpr int32_t kPenaltyMultiplier = 2;

// The big-game multipliers, one drawn at random.
inline constexpr int32_t kBigGameMultipliers[5] = {2, 4, 8, 16, 32};

// Score of a seat's kwang count, the rain kwang among them or not.
constexpr int32_t kwangScoreOf(int32_t n, bool rain) {
  if (n < kKwangScoringFrom) return 0;
  if (n == kKwangScoringFrom) return rain ? kKwangScoreThreeWithRain : kKwangScoreThree;
  if (n == kKwangScoringFrom + 1) return kKwangScoreFour;
  return kKwangScoreFive;
}

// Score of a ten or ribbon count (set bonuses apart).
constexpr int32_t countScoreOf(int32_t n) { return n >= kCountScoringFrom ? n - (kCountScoringFrom - 1) : 0; }

// Score of a weighted pi count.
constexpr int32_t piScoreOf(int32_t n) { return n >= kPiScoringFrom ? n - (kPiScoringFrom - 1) : 0; }

static_assert(kwangScoreOf(2, false) == 0 && kwangScoreOf(3, true) == 2 && kwangScoreOf(5, true) == 15);
static_assert(countScoreOf(4) == 0 && countScoreOf(5) == 1 && piScoreOf(9) == 0 && piScoreOf(12) == 3);
