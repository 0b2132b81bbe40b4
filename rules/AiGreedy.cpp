#include "rules/AiGreedy.h"

namespace {

// Points: three kwang score, ten pi score, five ten or line cards score.
constexpr int32_t kKwangForPoints = 3;
constexpr int32_t kPiForPoints = 10;
constexpr int32_t kCardsForPoints = 5;
// The score of a bonus card: always played first (a free pi and a new card).
constexpr double kBonusPlay = 1000.0;
constexpr double kNoCard = -1.0e9;

struct Holdings {
  int32_t kwang = 0;
  bool rain = false;
  int32_t ten = 0;
  int32_t birds = 0;
  int32_t line = 0;
  int32_t pi = 0;  // pi value sum
};

Holdings holdingsOf(const CGamePlayer& seat) {
  Holdings h;
  for (const S_GAIN_CARD& c : seat.gain_kwang) {
    if (c.tag < 0) continue;
    ++h.kwang;
    if (c.value == 1) h.rain = true;
  }
  for (const S_GAIN_CARD& c : seat.gain_ten) {
    if (c.tag < 0) continue;
    ++h.ten;
    if (c.value == 1) ++h.birds;
  }
  for (const S_GAIN_CARD& c : seat.gain_line) h.line += c.tag >= 0 ? 1 : 0;
  for (const S_GAIN_CARD& c : seat.gain_pi) h.pi += c.tag >= 0 ? c.value : 0;
  return h;
}

// Everything a score needs, worked out once per decision.
struct Context {
  const InfoSetView& view;
  const GreedyWeights& w;
  int32_t me;
  Holdings held[kGameSeats];
  int32_t unknownOfMonth[CGameCard::kMonths];  // cards of the month the seat has not seen
  int32_t unseen;                              // cards the seat has not seen
  int32_t opponentsWithPi;
  int32_t floorCards;                          // cards on the floor, bonus cards included

  Context(const InfoSetView& v, const GreedyWeights& weights) : view(v), w(weights), me(v.seat) {
    for (int32_t s = 0; s < kGameSeats; ++s) held[s] = holdingsOf(v.seats[s]);
    int32_t seenOfMonth[CGameCard::kMonths] = {};
    unseen = 0;
    for (const int32_t p : v.pic) {
      if (p < 0) {
        ++unseen;
      } else if (p < kFirstBonusPicture) {
        ++seenOfMonth[CGameCard::getMonthCode(p)];
      }
    }
    for (int32_t m = 0; m < CGameCard::kMonths; ++m) unknownOfMonth[m] = 4 - seenOfMonth[m];
    opponentsWithPi = 0;
    for (int32_t s = 0; s < kGameSeats; ++s) {
      if (s != me && held[s].pi > 0) ++opponentsWithPi;
    }
    floorCards = 0;
    for (const auto& slot : v.floor) {
      for (const int32_t tag : slot) floorCards += tag >= 0 ? 1 : 0;
    }
  }

  int32_t picOf(int32_t tag) const { return isCardTag(tag) ? view.pic[tag] : -1; }

  // Chance that the card drawn this turn is of month m.
  double drawChance(int32_t m) const {
    if (m < 0 || m >= CGameCard::kMonths || unseen <= 0) return 0.0;
    return static_cast<double>(unknownOfMonth[m]) / unseen;
  }

  // Worth of one pi point to the seat: more near ten pi, and a little more
  // while the seat could still be charged pibak.
  double piWorth() const {
    const int32_t pi = held[me].pi;
    double worth = pi >= 7 ? w.pi_near_ten : 1.0;
    if (pi <= 5) worth += w.pi_pibak_guard;
    return worth;
  }

  // The pi taken from each opponent by a bomb, a sweep or eating a puk.
  double stealValue() const { return opponentsWithPi * w.steal_per_opponent * piWorth(); }

  bool opponentNearKwang() const {
    for (int32_t s = 0; s < kGameSeats; ++s) {
      if (s != me && held[s].kwang == kKwangForPoints - 1) return true;
    }
    return false;
  }

  // Value of a set card by its jokbo tracker: progress while the seat can
  // still complete it, blocking while an opponent nearly has it.
  double setValue(int32_t tracker, double ownStep, double completing, double block) const {
    const S_JOKBO_INFO& j = view.jokbo[tracker];
    if (j.state == 0) return ownStep;
    if (j.state == 1 && j.owner == me) return j.count >= 2 ? completing : ownStep * w.set_second_step;
    if (j.state == 1) return j.count >= 2 ? block : w.set_block_early;
    return 0.0;
  }

  double captureValue(int32_t pic) const {
    if (pic < 0 || pic >= kCardPictures) return 0.0;
    const int32_t cls = CGameCard::getCardClass(pic);
    const int32_t var = CGameCard::getCardVariant(pic);
    const Holdings& h = held[me];
    switch (cls) {
      case CARD_KWANG: {
        double v = w.kwang_base;
        if (h.kwang == kKwangForPoints - 1) {
          v += (var == 1 || h.rain) ? w.kwang_third_rain : w.kwang_third;
        } else if (h.kwang >= kKwangForPoints) {
          v += w.kwang_more;
        } else if (h.kwang == 1) {
          v += w.kwang_second;
        }
        if (opponentNearKwang()) v += w.kwang_block;
        return v;
      }
      case CARD_TEN: {
        double v = w.ten_base + (h.ten >= kCardsForPoints - 1 ? w.five_near : 0.0);
        if (var == 1) v += setValue(JOKBO_GODORI, w.godori_step, w.godori_complete, w.godori_block);
        if (var == 2) {
          const double asPi = 2.0 * piWorth();
          if (asPi > v) v = asPi;
        }
        return v;
      }
      case CARD_LINE: {
        double v = w.line_base + (h.line >= kCardsForPoints - 1 ? w.five_near : 0.0);
        if (var >= 1 && var <= 3) v += setValue(var - 1, w.ribbon_step, w.ribbon_complete, w.ribbon_block);
        return v;
      }
      case CARD_PI: {
        double v = var * piWorth();
        if (h.pi < kPiForPoints && h.pi + var >= kPiForPoints) v += w.pi_reaching_ten;
        return v;
      }
      default: return 0.0;
    }
  }

  // Regular cards on a floor slot and their capture values.
  int32_t slotCards(int32_t slot, double& best, double& worst, double& sum) const {
    best = 0.0;
    worst = 1.0e9;
    sum = 0.0;
    int32_t n = 0;
    if (slot < 0 || slot >= CGameCard::kSlots) return 0;
    for (const int32_t tag : view.floor[slot]) {
      const int32_t p = picOf(tag);
      if (p < 0) continue;
      const double v = captureValue(p);
      sum += v;
      if (p >= kFirstBonusPicture) continue;
      ++n;
      if (v > best) best = v;
      if (v < worst) worst = v;
    }
    if (n == 0) worst = 0.0;
    return n;
  }

  int32_t slotAllCards(int32_t slot) const {
    int32_t n = 0;
    for (const int32_t tag : view.floor[slot]) n += tag >= 0 ? 1 : 0;
    return n;
  }

  double scoreCard(int32_t index) const {
    const CGamePlayer& seat = view.seats[me];
    if (index < 0 || index >= CGamePlayer::kOwnCards || index >= seat.own_count) return kNoCard;
    const S_OWN_CARD& card = seat.own[index];
    if (card.kind == OWN_KIND_BONUS) return kBonusPlay;
    if (card.kind == OWN_KIND_BOMB_DUMMY) return 0.1;
    const int32_t pic = picOf(card.tag);
    if (pic < 0) return kNoCard;
    const int32_t month = CGameCard::getMonthCode(pic);
    const double own = captureValue(pic);
    const double q = drawChance(month);
    const int32_t slot = card.match_slot;

    if (slot < 0) {
      // The card goes to the floor. An opponent may take it while cards of
      // its month are unseen; a kiss takes it back with a pi from each.
      double v = -w.leave_risk * own * unknownOfMonth[month] / 3.0;
      if (card.same_month == 2) v *= w.leave_pair_factor;
      if (card.kind == OWN_KIND_THREE) v += w.shake;  // shake: doubles the seat's winnings
      v += q * (own + stealValue());
      return v;
    }
    double best = 0.0;
    double worst = 0.0;
    double sum = 0.0;
    const int32_t c = slotCards(slot, best, worst, sum);
    // Capturing the slot's last cards may sweep the floor.
    const bool sweeps = slotAllCards(slot) == floorCards && seat.own_count > 1;
    double v = 0.0;
    if (card.kind == OWN_KIND_THREE) {
      // Bomb: three from the hand and the floor card, a pi from each, a shake.
      double hand = 0.0;
      for (const S_OWN_CARD& other : seat.own) {
        const int32_t p = picOf(other.tag);
        if (p >= 0 && CGameCard::getMonthCode(p) == month) hand += captureValue(p);
      }
      v = hand + sum + stealValue() + w.shake;
    } else if (c == 1) {
      // A drawn card of the month makes a puk: both cards stay on the floor.
      v = (1.0 - q) * (own + sum) - q * (w.puk_risk + w.puk_risk_per_value * sum);
    } else if (c == 2) {
      // A drawn card of the month makes a ddadak: all four and a pi from each.
      v = own + best + q * (worst + w.ddadak_bonus + stealValue());
    } else if (c >= 3) {
      v = own + sum + stealValue();
    }
    if (sweeps && c != 2) v += stealValue();
    return v;
  }

  int32_t danger(int32_t s) const {
    const CGamePlayer& seat = view.seats[s];
    int32_t d = seat.current_score;
    const Holdings& h = held[s];
    if (h.kwang == kKwangForPoints - 1) d += w.danger_kwang;
    for (const S_JOKBO_INFO& j : view.jokbo) {
      if (j.state == 1 && j.owner == s && j.count >= 2) d += w.danger_set;
    }
    if (h.pi >= kPiForPoints - 2) d += w.danger_pi;
    if (h.ten >= kCardsForPoints - 1 || h.line >= kCardsForPoints - 1) d += w.danger_five;
    return d;
  }
};

}  // namespace

double AiGreedy::captureValue(const InfoSetView& view, int32_t pic, const GreedyWeights& weights) {
  return Context(view, weights).captureValue(pic);
}

double AiGreedy::scoreCard(const InfoSetView& view, int32_t index, const GreedyWeights& weights) {
  return Context(view, weights).scoreCard(index);
}

int32_t AiGreedy::danger(const InfoSetView& view, int32_t seat, const GreedyWeights& weights) {
  if (seat < 0 || seat >= kGameSeats) return 0;
  return Context(view, weights).danger(seat);
}

int32_t AiGreedy::chooseCard(const InfoSetView& view, const GreedyWeights& weights) {
  const Context context(view, weights);
  int32_t best = 0;
  double bestScore = kNoCard;
  for (int32_t i = 0; i < CGamePlayer::kOwnCards; ++i) {
    const double score = context.scoreCard(i);
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

int32_t AiGreedy::chooseFloor(const InfoSetView& view, const GreedyWeights& weights) {
  const int32_t slot = view.which == 0 ? view.played_slot : view.drawn_slot;
  if (slot < 0 || slot >= CGameCard::kSlots) return 1;
  const Context context(view, weights);
  const double a = context.captureValue(context.picOf(view.floor[slot][0]));
  const double b = context.captureValue(context.picOf(view.floor[slot][1]));
  return a > b ? 0 : 1;
}

int32_t AiGreedy::chooseCup(const InfoSetView& view) {
  // As a ten the cup scores with four other ten cards; otherwise it is worth
  // more as a double pi.
  const Holdings h = holdingsOf(view.seats[view.seat]);
  return h.ten >= kCardsForPoints - 1 ? 0 : 1;
}

int32_t AiGreedy::chooseGo(const InfoSetView& view, const GreedyWeights& weights) {
  // A score that already pays well is taken: a go adds a point or two to it,
  // while a go-bak would make the seat pay for both opponents.
  const Context context(view, weights);
  const int32_t cards = view.seats[view.seat].own_count;
  int32_t worst = 0;
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s == view.seat) continue;
    const int32_t d = context.danger(s);
    if (d > worst) worst = d;
  }
  const bool scoreLow = view.seats[view.seat].current_score < weights.stop_score;
  const bool go = scoreLow && ((cards >= weights.go_min_cards && worst <= weights.go_danger_limit) ||
                               (cards >= weights.go_min_cards_safe && worst == 0));
  return go ? 0 : 1;
}

int32_t AiGreedy::decide(const InfoSetView& view, const GreedyWeights& weights) {
  switch (view.kind) {
    case AI_DECIDE_FLOOR: return chooseFloor(view, weights);
    case AI_DECIDE_CUP: return chooseCup(view);
    case AI_DECIDE_GO: return chooseGo(view, weights);
    default: return chooseCard(view, weights);
  }
}
