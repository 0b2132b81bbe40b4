// New hand, ready animation, the deal, bonus cards on the floor, the turn
// check and the human's hand marks.
#include "flow/HandFlow.h"

// A new hand in the scene: the core deals a fresh shuffle, the views go back
// to their start, and the checks between hands run before the ready animation.
void HandFlow::restartGame() {
  game_.init_start();
  next_dummy_tag_ = kTagFirstBombDummy;
  cards_.initCard();
  init_gui();
  bar_.update_bar();
  panels_.offTurn();
  start_chk_level_up();
}

void HandFlow::start_game() {
  host_.request_advert();
  const float length = cards_.setReadyCard_Ani();
  set_input(TableInput::Dealing);
  after(length, FlowStep::OnEndReadyCard);
}

void HandFlow::onEndReadyCard() {
  deal_pass_ = 1;
  setDealCardToBadak();
}

// Three cards to the lowest empty floor slots.
void HandFlow::setDealCardToBadak() {
  constexpr float kGap = 0.2f;
  float delay = 0.0f;
  for (int i = 0; i < 3; ++i) {
    delay += kGap;
    set_card_back_to_badak(delay, -1);
  }
  ++deal_pass_;
  after_scaled(delay + 0.8f, FlowStep::SetDealCardToUser);
}

// Four cards each in the first pass, three in the second; the first seat
// receives last.
void HandFlow::setDealCardToUser() {
  constexpr float kGap = 0.2f;
  const int32_t first = game_.m_firstSeat;
  const int per_seat = deal_pass_ == 2 ? 4 : 3;
  float delay = 0.0f;
  for (int32_t k = 1; k <= kGameSeats; ++k) {
    const int32_t seat = (first + k) % kGameSeats;
    for (int i = 0; i < per_seat; ++i) {
      delay += kGap;
      set_card_back_to_player(delay, seat, -1);
    }
  }
  ++deal_pass_;
  constexpr int32_t kDealDone = 5;
  after_scaled(delay + 1.0f, deal_pass_ == kDealDone ? FlowStep::OnEndDealCard : FlowStep::SetDealCardToBadak);
}

void HandFlow::onEndDealCard() { after_scaled(0.5f, FlowStep::SetArrangeBonusOnBadak); }

// A bonus card heading a floor slot goes to the seat to move and the slot is
// refilled, lowest slot first, one per step; once none is left the hands are
// sorted, the floor merged and the dealt hand saved.
void HandFlow::set_arrange_bonus_on_badak() {
  for (int32_t slot = 0; slot < CGameCard::kSlots; ++slot) {
    if (card_.get_pic_on_badak(slot, 0) < kFirstBonusPicture) continue;
    set_card_badak_to_player(0.1f, game_.m_turnSeat, slot, 0);
    set_card_back_to_badak(0.1f, slot);
    after_scaled(0.6f, FlowStep::SetArrangeBonusOnBadak);
    return;
  }
  for (int32_t seat = 0; seat < kGameSeats; ++seat) set_arrange_player_own(seat, 0.0f);
  set_arrange_badak();
  game_.saveGamePlay(1);
  begin_report(false);
  boundary(FlowBoundary::HandStart);
  after_scaled(1.0f, FlowStep::GamePlayTurnCheck);
}

void HandFlow::game_play_turn_check() {
  const int32_t seat = game_.m_turnSeat;
  for (int32_t s = 0; s < kGameSeats; ++s) game_.playerOwnCardInfoUpdate(s);
  set_mark_mycard();
  panels_.updateTurn();
  if (turn_check_president(seat)) return;
  if (seat != kHumanSeat) {
    cards_.setViewOwnCard(true);
    computer_decide(AI_DECIDE_CARD, 0);
    return;
  }
  cards_.setViewOwnCard(false);
  set_input(TableInput::HumanTurn);
  decisions_.await_human_play();
}

// True when a president question opened a popup (the turn waits for it).
bool HandFlow::turn_check_president(int32_t seat) {
  const int32_t kind = game_.m_question.kind;
  if (kind == QUESTION_PRESIDENT_BADAK) {
    open_game_popup(-1);
    return true;
  }
  if (kind == QUESTION_PRESIDENT) {
    if (seat == kHumanSeat) {
      open_game_popup(-1);
      return true;
    }
    // A computer seat always plays on.
    game_.setPresidentGo();
    game_.m_question.kind = QUESTION_NONE;
  }
  return false;
}

// The marks on the human's hand cards: bomb or shake for three of a month,
// the corner mark for a pair whose month is out, dimmed without a floor
// match, else the arrow in the look that says whether the month is out.
void HandFlow::set_mark_mycard() {
  const CGamePlayer& player = game_.m_player[kHumanSeat];
  for (const S_OWN_CARD& entry : player.own) {
    if (entry.tag < 0 || entry.tag >= kCardPictures) continue;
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
