/*
 * Turns what the engine reports during one move into the lines of its caption. Events come first
 * and only note facts: tags played and drawn, steals, sets, the winner. The capture lists are read
 * from the turn record at the moment the capture step begins. Once the move has run, lines() puts
 * the decision and its captures first and the effects and the hand's end after them. The facts add
 * up and are not reset between moves, so each move needs its own MoveCaption, as HandReview gives
 * it.
 */
#include "flow/MoveCaption.h"

#include <algorithm>

#include "flow/ReviewTexts.h"

namespace {

// The tags of a capture list (entries that are not card tags ended it or
// mark a pending choice).
std::vector<int32_t> list_tags(const int32_t (&list)[kTurnListSize]) {
  std::vector<int32_t> tags;
  for (int32_t tag : list) {
    // Skips entries that are not tags and goes on to the end of the list, so a marker in the
    // middle does not hide later cards.
    if (isCardTag(tag)) tags.push_back(tag);
  }
  return tags;
}

// What `own` took: the list without the card itself.
std::vector<int32_t> took_by(std::vector<int32_t> tags, int32_t own) {
  // Works on its own copy; take_captures still needs the full list for its kiss test.
  tags.erase(std::remove(tags.begin(), tags.end(), own), tags.end());
  return tags;
}

ReviewText set_text(int32_t set) {
  switch (set) {
    case JOKBO_HONGDAN: return ReviewText::Hongdan;
    case JOKBO_CHEONGDAN: return ReviewText::Cheongdan;
    case JOKBO_CHODAN: return ReviewText::Chodan;
    default: return ReviewText::Godori;
  }
}

ReviewText kwang_text(int32_t code) {
  switch (code) {
    // The rain three has a code of its own, while 4 and 5 are the number of kwang. Any other code
    // reads as a plain three.
    case kKwangEffectRainThree: return ReviewText::RainThreeKwang;
    case 4: return ReviewText::FourKwang;
    case 5: return ReviewText::FiveKwang;
    default: return ReviewText::ThreeKwang;
  }
}

ReviewText class_text(int32_t pic) {
  const int32_t cardClass = CGameCard::getCardClass(pic);
  const int32_t variant = CGameCard::getCardVariant(pic);
  // Tested before the class, or the cup would be named like the other cards of its class.
  if (pic == kCupPicture) return ReviewText::Cup;
  switch (cardClass) {
    case CARD_KWANG: return variant == 1 ? ReviewText::RainKwang : ReviewText::Kwang;
    case CARD_TEN: return ReviewText::Ten;
    case CARD_LINE: return ReviewText::Line;
    default: return variant >= 2 ? ReviewText::DoublePi : ReviewText::Pi;
  }
}

}  // namespace

std::string MoveCaption::card_name(const CGameManager& hand, int32_t tag) {
  // Bomb dummies are told by their tag range, the upper bound excluded, before any picture is
  // looked up.
  if (tag >= kTagFirstBombDummy && tag < kTagPlayedOut) return review_text(ReviewText::BombDummy);
  const int32_t pic = hand.m_table.get_pic_by_tag(tag);
  if (pic < 0) return {};
  // Bonus cards leave here, before a month is worked out for them.
  if (pic >= kFirstBonusPicture)
    return review_text(CGameCard::getCardVariant(pic) >= 3 ? ReviewText::BonusTriple : ReviewText::BonusDouble);
  // Month codes start at 0, so code 0 is written as month 1 and code 11 as month 12.
  const std::string month = review_text(ReviewText::Month, {std::to_string(CGameCard::getMonthCode(pic) + 1)});
  if (pic == kRainKwangPicture) return review_text(ReviewText::RainKwang);
  return month + " " + review_text(class_text(pic));
}

std::string MoveCaption::names(const std::vector<int32_t>& tags) const {
  std::string out;
  for (size_t i = 0; i < tags.size(); ++i) {
    if (i > 0) out += review_text(ReviewText::ListJoin);
    out += card(tags[i]);
  }
  return out;
}

void MoveCaption::on_event(const HandEvent& e) {
  switch (e.kind) {
    case HandEventKind::StepBegan:
      // The step has only begun, so the turn record is read before the events of the captures
      // themselves arrive.
      if (static_cast<HandPhase>(e.a) == HandPhase::Captures) take_captures();
      return;
    case HandEventKind::Played:
      // No drawn card marks a bonus play. The regular play's tags and result are left alone, so
      // play_lines can tell the two apart.
      if (e.c < 0) {
        played_bonus_ = e.b;
      } else {
        played_tag_ = e.b;
        drawn_tag_ = e.c;
        result_ = e.d;
      }
      return;
    case HandEventKind::CardToFloor:
    // Both kinds of event feed one counter, and play_lines speaks of a bomb only from two cards
    // up.
    case HandEventKind::CardByBomb: ++bomb_cards_; return;
    case HandEventKind::Shaken: shaken_pic_ = e.a; return;
    case HandEventKind::BonusDrawn: bonus_drawn_.push_back(e.a); return;
    case HandEventKind::Gained:
      // Stolen cards are only counted here, because the seat that lost them is known when its
      // PiArranged event comes. Two such gains followed by PiArranged for seat 2 become one steal
      // of 2 cards from seat 2.
      if (e.d == 1) ++stolen_;
      // A bonus card on the floor at the deal goes to the seat to move.
      if (e.d == 0 && !captures_seen_ && hand_.m_table.isBonusCard(e.a)) {
        bonus_to_seat_.push_back(e.a);
        bonus_seat_ = e.seat;
      }
      return;
    case HandEventKind::PiArranged:
      if (stolen_ > 0) steals_.push_back({e.seat, stolen_});
      stolen_ = 0;
      return;
    case HandEventKind::Swept: swept_ = e.seat; return;
    case HandEventKind::KwangEffect:
      kwang_ = e.a;
      set_seat_ = e.seat;
      return;
    case HandEventKind::SetCompleted:
      sets_.push_back(e.a);
      set_seat_ = e.seat;
      return;
    case HandEventKind::Went: went_ = e.a; return;
    case HandEventKind::Won:
      won_seat_ = e.seat;
      won_how_ = static_cast<HandEnd>(e.a);
      return;
    case HandEventKind::Nagari: nagari_ = true; return;
    default: return;
  }
}

// At the capture step the turn record says which card took which.
void MoveCaption::take_captures() {
  // From here on a floor bonus card that is gained no longer counts as one given at the deal.
  captures_seen_ = true;
  taker_ = hand_.m_turnSeat;
  const S_TURN_INFO& turn = hand_.m_turn;
  const std::vector<int32_t> played = list_tags(turn.played_get);
  const std::vector<int32_t> drawn = list_tags(turn.drawn_get);
  played_took_ = took_by(played, turn.played[0].tag);
  drawn_took_ = took_by(drawn, turn.drawn_tag);
  // A kiss: each card is alone in its list, and the card turned up took the
  // one played.
  const auto month = [&](int32_t tag) { return CGameCard::getMonthCode(hand_.m_table.get_pic_by_tag(tag)); };
  // Example: a played card and a drawn card of the same month, each alone in its list. Both
  // took-lists come out empty, so the played card is put in as the drawn card's capture. Two lone
  // cards of different months took nothing, and the lists stay empty.
  const bool alone = played.size() == 1 && played[0] == turn.played[0].tag && drawn.size() == 1 &&
                     drawn[0] == turn.drawn_tag;
  if (alone && month(turn.played[0].tag) == month(turn.drawn_tag)) {
    played_took_.clear();
    drawn_took_ = played;
  }
}

std::vector<std::string> MoveCaption::lines(DecisionKind kind, int32_t seat, int32_t value) const {
  std::vector<std::string> out;
  // The decision's lines have to be pushed before the effects, since the caption is read from top
  // to bottom.
  decision_lines(kind, seat, value, out);
  effect_lines(out);
  return out;
}

void MoveCaption::decision_lines(DecisionKind kind, int32_t seat, int32_t value, std::vector<std::string>& out) const {
  const std::string who = review_seat(seat);
  switch (kind) {
    case DecisionKind::None:
      out.push_back(review_text(ReviewText::Deal, {review_seat(hand_.m_firstSeat)}));
      return;
    case DecisionKind::Card: return play_lines(seat, out);
    case DecisionKind::Floor: {
      // The capture line names the card taken.
      out.push_back(review_text(ReviewText::FloorPick, {who}));
      capture_lines(out);
      return;
    }
    case DecisionKind::Cup:
      out.push_back(review_text(value == 1 ? ReviewText::CupAsPi : ReviewText::CupAsTen, {who}));
      capture_lines(out);
      return;
    case DecisionKind::GoStop:
      if (value == 1) {
        out.push_back(review_text(ReviewText::Stop, {who}));
      } else {
        // A count below 1, as when no Went event set one, is shown as 1; a count of 3 is shown as
        // 3.
        out.push_back(review_text(ReviewText::Go, {who, std::to_string(std::max(went_, 1))}));
      }
      return;
    case DecisionKind::President:
      out.push_back(review_text(value == 1 ? ReviewText::PresidentWin : ReviewText::PresidentPlayOn, {who}));
      return;
    case DecisionKind::FloorPresident: out.push_back(review_text(ReviewText::FloorPresident, {who})); return;
    default: return;
  }
}

// A card from the hand: a bonus card, a shake, a bomb or one card; then
// the card turned up; the captures when no choice stopped the turn first.
void MoveCaption::play_lines(int32_t seat, std::vector<std::string>& out) const {
  const std::string who = review_seat(seat);
  // A bonus play has neither a regular card nor a drawn one, so nothing below applies to it.
  if (played_bonus_ >= 0) {
    out.push_back(review_text(ReviewText::Plays, {who, with_object(card(played_bonus_))}));
    return;
  }
  // There is no return here: the shake gets its own line and the card played with it follows.
  if (shaken_pic_ >= 0) {
    out.push_back(review_text(ReviewText::Shake, {who, review_text(ReviewText::Month,
                                                                   {std::to_string(CGameCard::getMonthCode(shaken_pic_) + 1)})}));
  }
  const std::string played = card(played_tag_);
  // The bomb line gives the month and the number of cards but not what was taken; the last line of
  // this method adds that. With bomb_cards_ at 3 and month code 4 it speaks of month 5 and 3
  // cards.
  if (bomb_cards_ > 1) {
    const int32_t month = CGameCard::getMonthCode(hand_.m_table.get_pic_by_tag(played_tag_)) + 1;
    out.push_back(review_text(ReviewText::Bomb, {who, review_text(ReviewText::Month, {std::to_string(month)}),
                                                 std::to_string(bomb_cards_)}));
  } else if (captures_seen_ && !played_took_.empty()) {
    out.push_back(review_text(ReviewText::PlaysCapturing, {who, with_means(played), with_object(names(played_took_))}));
  } else {
    out.push_back(review_text(ReviewText::Plays, {who, with_object(played)}));
  }
  if (!bonus_drawn_.empty()) out.push_back(review_text(ReviewText::BonusDrawn, {names(bonus_drawn_)}));
  if (drawn_tag_ >= 0) {
    const std::string drawn = card(drawn_tag_);
    // When a choice stops the turn before the capture step, the card is only named as drawn. The
    // move that answers the choice tells what it took.
    if (captures_seen_ && !drawn_took_.empty()) {
      out.push_back(review_text(ReviewText::DrawnCapturing, {with_means(drawn), with_object(names(drawn_took_))}));
    } else {
      out.push_back(review_text(ReviewText::Drawn, {drawn}));
    }
  }
  if (bomb_cards_ > 1 && captures_seen_ && !played_took_.empty()) capture_lines(out);
}

// Captures made after a choice (the floor card, the cup), or a bomb's.
void MoveCaption::capture_lines(std::vector<std::string>& out) const {
  // If another choice is still open the capture step has not begun, and the captures wait for the
  // move that reaches it.
  if (!captures_seen_) return;
  if (!played_took_.empty()) {
    out.push_back(review_text(ReviewText::Captures, {with_means(card(hand_.m_turn.played[0].tag)),
                                                    with_object(names(played_took_))}));
  }
  // A card turned up in this same move told its own capture on its line.
  if (!drawn_took_.empty() && played_bonus_ < 0 && drawn_tag_ < 0) {
    out.push_back(review_text(ReviewText::DrawnCapturing, {with_means(card(hand_.m_turn.drawn_tag)),
                                                          with_object(names(drawn_took_))}));
  }
}

// Kiss, puk, ddadak; bonus cards to a seat; the pi taken; sweep, kwang and
// sets; the end of the hand.
void MoveCaption::effect_lines(std::vector<std::string>& out) const {
  std::string result;
  if (result_ == PLAY_RESULT_KISS) result = review_text(ReviewText::Kiss);
  if (result_ == PLAY_RESULT_PUK) result = review_text(ReviewText::Puk);
  if (result_ == PLAY_RESULT_DDADAK) result = review_text(ReviewText::Ddadak);
  if (result_ == PLAY_RESULT_OWN_PUK_EATEN) result = review_text(ReviewText::OwnPukEaten);
  // A sweep shares the line of the play's result when there is one, and otherwise stands on a line
  // alone.
  if (swept_ >= 0) {
    if (!result.empty()) result += " · ";
    result += review_text(ReviewText::Swept, {review_seat(swept_)});
  }
  if (!result.empty()) out.push_back(result);
  for (int32_t tag : bonus_to_seat_) {
    out.push_back(review_text(ReviewText::BonusToSeat, {card(tag), review_seat(bonus_seat_)}));
  }
  for (const Steal& steal : steals_) {
    // The seat that gains is taker_, noted when the capture step began; the seat that loses comes
    // from the PiArranged event.
    out.push_back(review_text(ReviewText::Steal, {review_seat(steal.from), std::to_string(steal.cards), review_seat(taker_)}));
  }
  std::string made;
  // Codes of 1 and below name no kwang set and are left out.
  if (kwang_ > 1) made = review_text(kwang_text(kwang_));
  for (int32_t set : sets_) {
    if (!made.empty()) made += " · ";
    made += review_text(set_text(set));
  }
  // Kwang and sets share one line and one seat, the seat of the latest such event.
  if (!made.empty()) out.push_back(review_text(ReviewText::SetMade, {review_seat(set_seat_), made}));
  if (won_seat_ >= 0) {
    const std::string who = review_seat(won_seat_);
    // Read from the hand when the caption is built, after the move has run, so the settled score
    // is there.
    const std::string score = std::to_string(hand_.m_scoreInfo[0].winner_score);
    switch (won_how_) {
      case HandEnd::President: out.push_back(review_text(ReviewText::WonPresident, {who, score})); break;
      case HandEnd::FloorPresident: out.push_back(review_text(ReviewText::WonFloorPresident, {who, score})); break;
      case HandEnd::ThreePuk: out.push_back(review_text(ReviewText::WonThreePuk, {who, score})); break;
      // Every other way of winning is worded as a stop.
      default: out.push_back(review_text(ReviewText::WonStop, {who, score})); break;
    }
  }
  if (nagari_) out.push_back(review_text(ReviewText::Nagari));
}
