// The hand engine's events through the views, with the waits of the table:
// each paced step adds up the lengths of the motions and effects it starts,
// and schedule_step() waits that long before the next step.
#include "flow/HandFlow.h"
#include "profile/AppManager.h"
#include "services/SoundId.h"

namespace {

// Gaps and lengths of the table's motions, in seconds.
constexpr float kDealGap = 0.2f;          // between two dealt cards
constexpr float kBonusMoveDelay = 0.1f;   // a bonus card to its pile, and its refill
constexpr float kBonusDrawDelay = 1.5f;   // the card drawn for a bonus card played
constexpr float kBonusSortDelay = 2.0f;   // the hand sorted after it
constexpr float kPlayedCardGap = 0.15f;   // between the cards of a bomb
constexpr float kPlayLength = 0.8f;       // a play that moves no card (a bomb dummy)
constexpr float kBonusDrawnGap = 1.0f;    // between bonus cards drawn from the pile
constexpr float kCaptureGap = 0.1f;       // between two captured cards
constexpr float kEffectGap = 0.2f;        // after each effect of the effects step
constexpr float kMergeDelay = 0.3f;       // a floor card moved onto its month
constexpr float kTurnEndAfterScore = 0.1f;

}  // namespace

void HandFlow::begin_step(HandPhase step) {
  pace_ = Pacing{};
  pace_.step = step;
  if (step == HandPhase::PlayCard) pace_.length = kPlayLength;
  if (step == HandPhase::ResultGo) extra_ = kTurnEndAfterScore;
}

void HandFlow::on_event(const HandEvent& e) {
  switch (e.kind) {
    case HandEventKind::StepBegan: begin_step(static_cast<HandPhase>(e.a)); return;
    case HandEventKind::FloorDealt:
      if (pace_.step == HandPhase::DealFloor) {
        pace_.delay += kDealGap;
        cards_.actionMoveCardBackToBadakAtDeal(pace_.delay, e.a, e.b, e.c);
        show_counts(-1, pace_.delay);
      } else {
        cards_.actionMoveCardBackToBadakAtDeal(kBonusMoveDelay, e.a, e.b, e.c);
        show_counts(-1, kBonusMoveDelay);
      }
      return;
    case HandEventKind::SeatDealt:
      if (pace_.step == HandPhase::DealSeats) {
        pace_.delay += kDealGap;
        cards_.actionMoveCardBackToPlayer(pace_.delay, e.seat, e.a, e.b);
        show_counts(e.seat, pace_.delay);
      } else {
        cards_.actionMoveCardBackToPlayer(kBonusDrawDelay, e.seat, e.a, e.b);
        show_counts(e.seat, kBonusDrawDelay);
      }
      return;
    case HandEventKind::Gained: show_gained(e); return;
    case HandEventKind::PiArranged:
      show_pi_taken(e);
      pace_.transfers = e.b;
      show_pi_arranged(e.seat, e.a != 0);
      return;
    case HandEventKind::HandSorted: show_sorted_hand(e.seat); return;
    case HandEventKind::FloorMerged: cards_.set_sprite_badak_arrange(kMergeDelay, kMergeDelay, e.a, e.b, e.c); return;
    case HandEventKind::FloorSettled: show_floor_settled(); return;
    case HandEventKind::ScoresRefreshed: panels_.refresh_profile(); return;
    case HandEventKind::ScoreShown: panels_.update_score(e.seat, e.a); return;
    case HandEventKind::StatChanged: panels_.update_player_stat_all(); return;
    case HandEventKind::MoneyChanged: panels_.update_money(); return;
    case HandEventKind::TurnChecked:
      set_mark_mycard();
      panels_.updateTurn();
      return;
    case HandEventKind::Shaken: pace_.shake = cards_.effAni_shake(e.a, e.b, e.c, 0.0f); return;
    case HandEventKind::CardToFloor:
      pace_.length = cards_.actionMoveCardPlayerToBadak(pace_.delay, e.seat, e.a, e.b, e.c, e.d % 100, e.d >= 100);
      show_counts(e.seat, pace_.delay);
      pace_.delay += kPlayedCardGap;
      return;
    case HandEventKind::CardByBomb:
      cards_.actionMoveCardPlayerByBomb(pace_.delay, e.seat, e.a);
      show_counts(e.seat, pace_.delay);
      pace_.delay += kPlayedCardGap;
      return;
    case HandEventKind::BombDummyMade:
      cards_.make_card_bomb(e.seat, e.a, e.b);
      show_counts(e.seat, 0.0f);
      return;
    case HandEventKind::Bomb:
      pace_.total = pace_.length + pace_.delay;
      pace_.total += cards_.effAni_Bomb(e.a, pace_.total);
      pace_.bomb = true;
      return;
    case HandEventKind::BonusDrawn:
      cards_.actionMoveCardBackToBadak(pace_.delay, e.a, e.b, e.c, false);
      show_counts(-1, pace_.delay);
      pace_.delay += kBonusDrawnGap;
      return;
    case HandEventKind::Played: record_turn(e.seat, e.a, e.b, e.c, e.d); return;
    case HandEventKind::CardDrawn:
      pace_.length = cards_.actionMoveCardBackToBadak(pace_.delay, e.a, e.b, e.c, e.d != 0);
      show_counts(-1, pace_.delay);
      return;
    case HandEventKind::Kiss: pace_.effect = cards_.effAni_Kiss(e.a, e.b, pace_.length); return;
    case HandEventKind::Puk:
      pace_.effect = cards_.effAni_Puk(e.a, e.b, e.c, pace_.length);
      if (e.c == PLAY_RESULT_PUK) guide_moment(GuideTip::FirstPuk);
      return;
    case HandEventKind::ChoicesScanned: panels_.update_money(); return;
    case HandEventKind::Swept:
      pace_.t = cards_.effAni_Clean(0.0f) + kEffectGap;
      cards_.caption_swept(e.seat, 0.0f);
      return;
    case HandEventKind::KwangEffect: pace_.t += cards_.effAni_Kwang(e.a, pace_.t) + kEffectGap; return;
    case HandEventKind::SetCompleted:
    case HandEventKind::SetAlert:
    case HandEventKind::SetBroken: show_set_effect(e); return;
    case HandEventKind::RecordsBuilt: report_.has_records = true; return;
    case HandEventKind::Went: extra_ = cards_.effAni_Go(e.a, 0.0f) + kEffectGap; return;
    case HandEventKind::Nagari: ending_ = cards_.effAni_Nagari(0.0f); return;
    case HandEventKind::Won:
    case HandEventKind::TurnPassed: return;
  }
}

// Mode 0 a capture, 1 a card taken from another seat's pile, 2 a bonus card
// from the hand; a card the pile did not take has no motion.
void HandFlow::show_gained(const HandEvent& e) {
  const bool captures = pace_.step == HandPhase::Captures;
  const float delay = captures ? pace_.delay : kBonusMoveDelay;
  if (e.d == 1) ++pace_.pi_taken;
  if (e.d == 2) show_counts(e.seat, delay);
  if (e.c >= 0) {
    if (e.d == 2) {
      cards_.actionMoveCardToPlayerGetOwn(delay, e.seat, e.a, e.c);
    } else {
      cards_.actionMoveCardToPlayerGet(delay, e.seat, e.a, e.b, e.c, e.d == 1);
    }
  }
  if (captures && e.d == 0) pace_.delay += kCaptureGap;
  if (captures && e.d == 0 && e.seat == kHumanSeat) guide_moment(GuideTip::FirstCapture);
}

// The pi cards taken from the seat that owed (Gained from another seat, one
// by one) are told beside that seat's pi pile; the seat to move took them.
void HandFlow::show_pi_taken(const HandEvent& e) {
  if (pace_.pi_taken > 0) cards_.caption_pi_taken(e.seat, game_.m_turnSeat, pace_.pi_taken, pace_.delay);
  pace_.pi_taken = 0;
}

void HandFlow::show_counts(int32_t seat, float delay) {
  cards_.show_pile_count(card_.card_cursor + 1, delay);
  if (seat >= 0) panels_.show_hand_count(seat, game_.playerOwnCountCard(seat), delay);
}

// Every card sprite of the sorted hand sent to its column.
void HandFlow::show_sorted_hand(int32_t seat) {
  const float delay = pace_.step == HandPhase::PlayBonus ? kBonusSortDelay : 0.0f;
  const CGamePlayer& player = game_.m_player[seat];
  for (int32_t column = CGamePlayer::kOwnCards - 1; column >= 0; --column) {
    const int32_t tag = player.own[column].tag;
    if (tag >= 0 && tag < kTagPlayedOut) cards_.set_sprite_player_arrange(delay, seat, tag, column);
  }
}

void HandFlow::show_pi_arranged(int32_t seat, bool moved) {
  cards_.updateCardNum(seat, CARD_PI, game_.playerGainGetLastPiTag(seat));
  if (!moved) return;
  for (int32_t i = 0; i < CGamePlayer::kPiCards; ++i) {
    const int32_t tag = game_.playerGainGetTag(seat, CARD_PI, i);
    if (tag < 0) break;
    cards_.set_arrange_pi(pace_.delay, seat, tag, i);
  }
}

// Every floor card sent to its place once the slots' holes are closed.
void HandFlow::show_floor_settled() {
  for (int32_t slot = 0; slot < CGameCard::kSlots; ++slot) {
    for (int32_t pos = 0; pos < CGameCard::kSlotPositions; ++pos) {
      const int32_t tag = card_.get_tag_on_badak(slot, pos);
      if (tag >= 0) cards_.set_sprite_badak_arrange_result(tag, slot, pos);
    }
  }
}

// The set effects follow each other; a set one card short is announced only
// while the seat still holds cards, and the first break sounds.
void HandFlow::show_set_effect(const HandEvent& e) {
  const int32_t set = e.a;
  if (e.kind == HandEventKind::SetCompleted) {
    cards_.resultAlertMark(true, false, set);
    pace_.effect = set == JOKBO_GODORI ? cards_.effAni_Godori(pace_.t) : cards_.effAni_Dan(set, pace_.t);
    pace_.t += pace_.effect + kEffectGap;
  } else if (e.kind == HandEventKind::SetAlert) {
    if (e.b != 0) pace_.effect = cards_.effAni_Dan_Alert(set, pace_.t);
    if (e.b != 0 && card_.jokbo[set].owner == kHumanSeat) guide_moment(GuideTip::SetOneShort);
    pace_.t += pace_.effect + kEffectGap;
  } else {
    cards_.resultAlertMark(false, false, set);
    if (e.b != 0) host_.play_effect(kEffMarkBroken);
  }
}

// The marks on the human's hand cards: bomb or shake for three of a month,
// the corner mark for a pair whose month is out, dimmed without a floor
// match, else the arrow in the look that says whether the month is out.
void HandFlow::set_mark_mycard() {
  const CGamePlayer& player = game_.m_player[kHumanSeat];
  for (const S_OWN_CARD& entry : player.own) {
    if (!isCardTag(entry.tag)) continue;
    cards_.set_sprite_card_init(entry.tag);
    const int32_t pic = card_.get_pic_by_tag(entry.tag);
    if (pic >= kFirstBonusPicture) continue;
    const int32_t out = card_.is_out_card_unit(pic);
    if (entry.match_slot == -1) cards_.set_sprite_card_match_nothing(entry.tag);
    if (entry.kind == OWN_KIND_THREE) {
      cards_.set_sprite_card_mark_bomb(entry.tag, entry.match_slot);
    } else if (entry.same_month == 2 && out != 0) {
      cards_.set_sprite_card_match(entry.tag, 2);
    } else if (entry.match_slot == -1) {
      cards_.set_sprite_card_match_nothing(entry.tag);
    } else {
      cards_.set_sprite_card_match(entry.tag, out);
    }
  }
}

void HandFlow::guide_moment(GuideTip tip) {
  FirstHandGuide& guide = profile_.guide;
  if (!tips_this_hand_ || !guide.tips_on() || guide.seen(tip)) return;
  guide.MarkSeen(tip);
  decisions_.show_tip(tip);
}

bool HandFlow::human_can_capture() const {
  for (const S_OWN_CARD& entry : game_.m_player[kHumanSeat].own) {
    if (isCardTag(entry.tag) && card_.get_pic_by_tag(entry.tag) < kFirstBonusPicture && entry.match_slot >= 0)
      return true;
  }
  return false;
}

// The pacing table: the wait after each paced step, scaled by the game speed
// where the table's motions are, and the step it leads to.
void HandFlow::schedule_step() {
  switch (game_.m_engine.last_step) {
    case HandPhase::DealFloor: after_scaled(pace_.delay + 0.8f, FlowStep::SetDealCardToUser); return;
    case HandPhase::DealSeats:
      after_scaled(pace_.delay + 1.0f, HandEngine::phase(game_) == HandPhase::DealEnd ? FlowStep::OnEndDealCard
                                                                                      : FlowStep::SetDealCardToBadak);
      return;
    case HandPhase::DealEnd: after_scaled(0.5f, FlowStep::SetArrangeBonusOnBadak); return;
    case HandPhase::BonusOnFloor: after_scaled(0.6f, FlowStep::SetArrangeBonusOnBadak); return;
    case HandPhase::AfterDealSave: after_scaled(1.0f, FlowStep::GamePlayTurnCheck); return;
    case HandPhase::AfterBonusSave: after_scaled(2.5f, FlowStep::GamePlayTurnCheck); return;
    case HandPhase::PlayShake: after(pace_.shake, FlowStep::PlayCardForSelCard); return;
    case HandPhase::PlayCard: {
      const float total = pace_.bomb ? pace_.total : pace_.length + pace_.delay;
      after_scaled(total + 0.1f, FlowStep::GamePlayCardBack);
      return;
    }
    case HandPhase::CardBack:
      if (game_.m_turnSeat == kHumanSeat) cards_.setViewOwnCard(true);
      after_scaled(pace_.length + 0.8f + pace_.effect, FlowStep::GamePlayResultPopup);
      return;
    case HandPhase::Captures:
      after_scaled(pace_.delay + 0.1f * static_cast<float>(pace_.transfers) + 0.3f, FlowStep::GamePlayResultEff);
      return;
    case HandPhase::Effects: after(pace_.t + 0.2f, FlowStep::GamePlayResultGo); return;
    case HandPhase::ResultGo: after(0.0f, FlowStep::ComputerGoStop); return;
    case HandPhase::AfterTurnSave: after(extra_, FlowStep::GamePlayTurnCheck); return;
    default: return;
  }
}
