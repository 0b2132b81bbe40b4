#pragma once
// The weights of the greedy policy's scores (AiGreedy): what each kind of
// capture is worth, what a play risks, and when the seat says go. Level 1
// plays with the defaults below; level 3 plays, and plays its look-ahead's
// hands out, with kTunedGreedyWeights, found by self-play (bench/ai/tune_greedy).
#include <cstdint>

struct GreedyWeights {
  // Pi: one pi point's worth rises near ten pi and while pibak threatens.
  double pi_near_ten = 1.3;         // worth of a pi point from seven pi up
  double pi_pibak_guard = 0.3;      // added at five pi or fewer
  double pi_reaching_ten = 1.0;     // bonus of the pi card that reaches ten
  double steal_per_opponent = 1.1;  // pi taken from each opponent holding pi, in pi points
  // Kwang.
  double kwang_base = 2.0;
  double kwang_third = 4.0;         // the third kwang
  double kwang_third_rain = 3.0;    // the third kwang when the rain kwang is among the three
  double kwang_more = 2.5;          // a fourth or fifth kwang
  double kwang_second = 1.0;
  double kwang_block = 2.5;         // taken while an opponent holds two kwang
  // Ten and line cards.
  double ten_base = 0.8;
  double line_base = 0.8;
  double five_near = 1.0;           // the fifth ten or line card
  // Sets (godori, the three ribbon sets): a step while the seat can still
  // make the set, the completing card, and blocking an opponent's set.
  double godori_step = 1.2;
  double godori_complete = 6.0;
  double godori_block = 4.5;
  double ribbon_step = 1.0;
  double ribbon_complete = 4.0;
  double ribbon_block = 3.5;
  double set_second_step = 1.5;     // factor of the step once the seat holds a card of the set
  double set_block_early = 0.8;     // an opponent holds one card of the set
  // Plays.
  double leave_risk = 0.6;          // share of a card left on the floor an opponent may take
  double leave_pair_factor = 0.5;   // that risk when the seat holds the month's other card
  double shake = 2.5;               // a shake or bomb doubles the seat's winnings
  double puk_risk = 1.5;            // cost of a puk
  double puk_risk_per_value = 0.5;  // and per capture value left in it
  double ddadak_bonus = 1.0;        // a ddadak's extra worth beyond its cards
  // Go or stop.
  int32_t go_danger_limit = 2;      // an opponent this close to a win: stop
  int32_t stop_score = 7;           // a score that already pays well: stop
  int32_t go_min_cards = 3;         // cards in hand to go while an opponent is near
  int32_t go_min_cards_safe = 2;    // cards in hand to go while no opponent is near
  // How close another seat is to a win (danger), added to its score.
  int32_t danger_kwang = 2;         // it holds two kwang
  int32_t danger_set = 3;           // per set it holds two cards of
  int32_t danger_pi = 1;            // eight pi or more
  int32_t danger_five = 1;          // four ten or line cards
};

// Level 1's weights.
inline constexpr GreedyWeights kLevel1GreedyWeights{};

// Weights tuned by self-play against level 1 (bench/ai/tune_greedy.cpp; the
// runs that produced them are in the README): the weights not named here are
// level 1's.
inline constexpr GreedyWeights kTunedGreedyWeights{
    .pi_near_ten = 1.82,
    .pi_pibak_guard = 0.42,
    .steal_per_opponent = 0.748,
    .kwang_third = 4.8,
    .ten_base = 0.571,
    .line_base = 0.476,
    .five_near = 0.714,
    .godori_block = 3.21,
    .ribbon_step = 0.714,
    .leave_risk = 0.84,
    .shake = 1.79,
    .stop_score = 14,
    .go_min_cards = 4,
    .go_min_cards_safe = 1,
    .danger_set = 2,
    .danger_pi = 3,
    .danger_five = 0,
};
