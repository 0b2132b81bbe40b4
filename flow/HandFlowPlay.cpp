// One play of the seat to move: the card (a bonus card, a shake, a bomb, a
// bomb dummy card), the draw and its resolution, the choices, the captures,
// the pi taken from the other seats and the effects after them.
#include "flow/HandFlow.h"

namespace {

bool is_card_tag(int32_t tag) { return tag >= 0 && tag < kCardPictures; }
bool is_hand_tag(int32_t tag) { return tag >= 0 && tag < kTagPlayedOut; }

constexpr int32_t kEffectMarkBroken = 18;

}  // namespace

void HandFlow::game_play_card(int32_t column) {
  const int32_t seat = game_.m_turnSeat;
  set_input(TableInput::Resolving);
  game_.resetTurnInfo();
  selected_column_ = column;
  const int32_t kind = game_.playerOwnCardInfoGet(seat, column, OWN_KIND);
  if (kind == OWN_KIND_BONUS) {
    play_card_bonus(seat, column);
  } else if (kind == OWN_KIND_BOMB_DUMMY) {
    play_card(column);
  } else if (game_.isPlayShake(seat, column)) {
    // The shaken cards are shown, never asked about.
    int32_t pics[4];
    for (int i = 0; i < 4; ++i) {
      pics[i] = game_.m_question.param[i];
      game_.m_question.param[i] = 0;
    }
    setPopResultShake(0, column, pics[0], pics[1], pics[2]);
    return;
  } else {
    play_card(column);
  }
  selected_column_ = -1;
}

// A bonus card from the hand goes straight to the pile; a card from the pile
// takes its column, and the same seat plays again.
void HandFlow::play_card_bonus(int32_t seat, int32_t column) {
  const int32_t tag = game_.playerOwnGetTag(seat, column);
  game_.playerOwnRemoveTag(seat, column);
  set_card_player_get(0.1f, seat, tag, 2);
  set_card_back_to_player(1.5f, seat, column);
  set_arrange_player_own(seat, 2.0f);
  game_.saveGamePlay(1);
  record_turn(seat, column, tag, -1, -1);
  after_scaled(2.5f, FlowStep::GamePlayTurnCheck);
}

void HandFlow::setPopResultShake(int32_t answer, int32_t /*column*/, int32_t pic1, int32_t pic2, int32_t pic3) {
  float length = 0.0f;
  if (answer == 0) {
    length = cards_.effAni_shake(pic1, pic2, pic3, 0.0f);
    update_stat(2);
  }
  after(length, FlowStep::PlayCardForSelCard);
}

void HandFlow::play_card_for_SelCard() {
  play_card(selected_column_);
  selected_column_ = -1;
}

// Only entries holding a card or a bomb dummy leave the hand; the second and
// third cards of a bomb leave bomb dummy cards in their columns.
void HandFlow::play_card(int32_t column) {
  const int32_t seat = game_.m_turnSeat;
  played_column_ = column;
  played_tag_ = game_.playerOwnGetTag(seat, column);
  game_.processPlayCard(column);
  S_TURN_INFO& turn = game_.m_turn;
  float delay = 0.0f;
  float length = 0.8f;
  int32_t played = 0;
  for (const S_PLAYED_CARD& entry : turn.played) {
    if (!is_hand_tag(entry.tag)) continue;
    game_.playerOwnRemoveTag(seat, entry.index);
    if (is_card_tag(entry.tag)) {
      length = cards_.actionMoveCardPlayerToBadak(delay, seat, entry.tag, turn.played_slot, turn.played_pos, played,
                                                 turn.played_big_hit != 0);
      ++turn.played_pos;
    } else {
      cards_.actionMoveCardPlayerByBomb(delay, seat, entry.tag);
    }
    if (played > 0) make_card_bomb(seat, entry.index);
    ++played;
    delay += 0.15f;
  }
  float total = length + delay;
  if (played > 1) {
    total += cards_.effAni_Bomb(turn.played_slot, total);
    update_stat(2);
  }
  after_scaled(total + 0.1f, FlowStep::GamePlayCardBack);
}

// Draws past bonus cards (they join the played card's group) to the first
// regular card, places it and resolves the turn.
void HandFlow::game_play_card_back() {
  const int32_t seat = game_.m_turnSeat;
  S_TURN_INFO& turn = game_.m_turn;
  float delay = 0.0f;
  int32_t tag = card_.move_card_cursor();
  while (card_.isBonusCard(tag)) {
    const int32_t slot = turn.played_slot >= 0 ? turn.played_slot : card_.get_empty_badak();
    const int32_t pos = turn.played_pos;
    if (pos >= 0 && pos < kTurnListSize) turn.played[pos] = {tag, -1};
    ++turn.played_pos;
    cards_.actionMoveCardBackToBadak(delay, tag, slot, pos, false);
    delay += 1.0f;
    tag = card_.move_card_cursor();
  }
  const bool last = game_.playerOwnCountCard(seat) <= 0;
  game_.processPlayCard_Back(tag, last);
  const int32_t result = game_.set_play_result(last);
  record_turn(seat, played_column_, played_tag_, turn.drawn_tag, result);
  const float length = cards_.actionMoveCardBackToBadak(delay, tag, turn.drawn_slot, turn.drawn_pos, turn.drawn_big_hit != 0);
  float effect = 0.0f;
  if (result == PLAY_RESULT_KISS) {
    effect = cards_.effAni_Kiss(turn.drawn_slot, turn.drawn_pos, length);
  } else if (result == PLAY_RESULT_PUK || result == PLAY_RESULT_OWN_PUK_EATEN) {
    effect = cards_.effAni_Puk(turn.drawn_slot, turn.drawn_pos, result, length);
  }
  if (seat == kHumanSeat) cards_.setViewOwnCard(true);
  count_puks_and_events(result);
  after_scaled(length + 0.8f + effect, FlowStep::GamePlayResultPopup);
}

// Events of the seat's first play and the puk counters.
void HandFlow::count_puks_and_events(int32_t result) {
  CGamePlayer& player = game_.m_player[game_.m_turnSeat];
  if (result != PLAY_RESULT_PUK) {
    if (result == PLAY_RESULT_DDADAK && game_.isFirstPlay()) game_.m_question.event = EVENT_FIRST_DDADAK;
    player.cont_puk_count = 0;
    return;
  }
  if (game_.isFirstPlay()) game_.m_question.event = EVENT_FIRST_PUK;
  ++player.cont_puk_count;
  update_stat(3);
  if (player.cont_puk_count == 3) {
    game_.m_question.event = EVENT_THREE_PUKS_ROW;
  } else if (player.puk_count == 3) {
    game_.m_question.event = EVENT_THREE_PUKS;
  } else if (player.cont_puk_count == 2) {
    game_.m_question.event = EVENT_TWO_PUKS;
  }
}

// Pending choices between two floor cards, then the cup, played captures
// first; each answer runs this step again.
void HandFlow::game_play_result_popup() {
  panels_.update_money();
  const bool human = game_.m_turnSeat == kHumanSeat;
  const S_TURN_INFO& turn = game_.m_turn;
  for (int32_t which = 0; which < 2; ++which) {
    const int32_t* list = which == 0 ? turn.played_get : turn.drawn_get;
    if (list[0] == kCaptureChoicePending) {
      if (!human) {
        computer_decide(AI_DECIDE_FLOOR, which);
      } else if (game_.pop_set_select_card(which)) {
        open_game_popup(-1);
      } else {
        setPopResultCardSelect(1);
      }
      return;
    }
    if (game_.m_cupChoice != 0) continue;
    bool holds_cup = false;
    for (int32_t i = 0; i < kTurnListSize; ++i) {
      if (list[i] >= 0 && card_.get_pic_by_tag(list[i]) == kCupPicture) holds_cup = true;
    }
    if (!holds_cup) continue;
    if (human) {
      open_game_popup(QUESTION_CUP);
    } else {
      computer_decide(AI_DECIDE_CUP, 0);
    }
    return;
  }
  game_play_card_get();
}

void HandFlow::setPopResultCardSelect(int32_t answer) {
  S_TURN_INFO& turn = game_.m_turn;
  if (turn.played_get[0] == kCaptureChoicePending) {
    turn.played_get[0] = -1;
    game_.play_result_to_get(0, turn.played_slot, answer);
  } else if (turn.drawn_get[0] == kCaptureChoicePending) {
    turn.drawn_get[0] = -1;
    game_.play_result_to_get(1, turn.drawn_slot, answer);
  } else {
    return;
  }
  game_play_result_popup();
}

// The choice holds for the rest of the hand.
void HandFlow::setPopResultDoublePi(int32_t answer) {
  game_.m_cupChoice = answer == 1 ? 2 : 1;
  game_play_result_popup();
}

// Captured cards go to the seat (drawn captures first), then the sweep and
// the pi every other seat owes; all pi transfers start at the same delay.
void HandFlow::game_play_card_get() {
  const int32_t seat = game_.m_turnSeat;
  S_TURN_INFO& turn = game_.m_turn;
  float delay = 0.0f;
  const int32_t* const lists[2] = {turn.drawn_get, turn.played_get};
  for (const int32_t* list : lists) {
    for (int32_t i = 0; i < kTurnListSize; ++i) {
      if (!is_card_tag(list[i])) continue;
      set_card_player_get(delay, seat, list[i], 0);
      delay += 0.1f;
    }
  }
  if (card_.isClean() && game_.playerOwnCountCard(seat) > 0) {
    game_.m_sweepFlag = 1;
    ++turn.pi_owed;
  }
  int32_t transfers = 0;
  for (int32_t other = 0; other < kGameSeats; ++other) {
    if (other == seat) continue;
    int32_t owed = turn.pi_owed;
    transfers = 0;
    while (owed > 0) {
      const int32_t value = set_card_player_to_player(delay, seat, other, owed);
      ++transfers;
      if (value < 0) break;
      owed -= value;
    }
    set_arrange_pi(delay, other);
  }
  after_scaled(delay + 0.1f * static_cast<float>(transfers) + 0.3f, FlowStep::GamePlayResultEff);
}

// One pi of `other` for a debt of `owed`; returns its pi value, or -1 when
// the seat has none to give.
int32_t HandFlow::set_card_player_to_player(float delay, int32_t seat, int32_t other, int32_t owed) {
  const int32_t tag = game_.get_other_pi(other, owed);
  if (tag < 0) return -1;
  set_card_player_get(delay, seat, tag, 1);
  return CGameCard::getPiValue(card_.get_pic_by_tag(tag));
}

void HandFlow::set_arrange_pi(float delay, int32_t seat) {
  const bool moved = game_.playerArrangePi(seat);
  cards_.updateCardNum(seat, CARD_PI, game_.playerGainGetLastPiTag(seat));
  if (!moved) return;
  for (int32_t i = 0; i < CGamePlayer::kPiCards; ++i) {
    const int32_t tag = game_.playerGainGetTag(seat, CARD_PI, i);
    if (tag < 0) break;
    cards_.set_arrange_pi(delay, seat, tag, i);
  }
}

// The sweep, kwang and set effects, one after the other (plain waits).
void HandFlow::game_play_result_eff() {
  float t = 0.0f;
  if (game_.m_sweepFlag > 0) {
    game_.m_sweepFlag = 0;
    t = cards_.effAni_Clean(0.0f) + 0.2f;
  }
  if (game_.m_kwangEffect > 1) {
    t += cards_.effAni_Kwang(game_.m_kwangEffect, t) + 0.2f;
    game_.m_kwangEffect = 0;
  }
  constexpr int32_t kGodoriSet = 3;
  float effect = 0.0f;
  bool broken_sounded = false;
  for (int32_t i = 0; i < CGameCard::kJokbo; ++i) {
    S_JOKBO_INFO& tracker = card_.jokbo[i];
    if (tracker.state == 1 && tracker.alert >= 2) {
      tracker.state = 2;
      cards_.resultAlertMark(true, false, i);
      effect = i == kGodoriSet ? cards_.effAni_Godori(t) : cards_.effAni_Dan(i, t);
      t += effect + 0.2f;
      tracker.alert = 0;
    } else if (tracker.state == 1 && tracker.alert == 1) {
      if (game_.playerOwnCountCard(game_.m_turnSeat) > 0) effect = cards_.effAni_Dan_Alert(i, t);
      t += effect + 0.2f;
      tracker.alert = 0;
    } else if (tracker.state == -2) {
      tracker.state = -1;
      cards_.resultAlertMark(false, false, i);
      if (!broken_sounded) host_.play_effect(kEffectMarkBroken);
      broken_sounded = true;
    }
  }
  after(t + 0.2f, FlowStep::GamePlayResultGo);
}
