// The hand engine's steps. Each step function runs one named step of the
// hand in the table's order and says where the hand goes next; the waits
// between the steps belong to the caller.
#include "rules/HandEngine.h"

#include <type_traits>

#include "rules/ScoreTable.h"

namespace {

bool isHandTag(int32_t tag) { return tag >= 0 && tag < kTagPlayedOut; }

// Weighted pi counts at which a seat is out of pibak danger: none at all, or
// enough that the rule no longer applies.
constexpr int32_t kPibakSafeCount = kPibakMaxPi + 1;

// Cards of the deal: three to the floor per floor pass, four then three to
// each seat; the deal is done after pass 4.
constexpr int32_t kDealFloorCards = 3;
constexpr int32_t kDealFirstSeatCards = 4;
constexpr int32_t kDealSecondSeatCards = 3;
constexpr int32_t kDealDone = 5;

// A hand has at most 21 plays plus the bonus plays and their steps; the bound
// only guards a playout against a damaged copy.
constexpr int32_t kMaxPlayoutStops = 1024;

template <class Sink>
class Steps {
 public:
  Steps(CGameManager& hand, const HandInputs& inputs, Sink& sink)
      : hand_(hand), table_(hand.m_table), engine_(hand.m_engine), inputs_(inputs), sink_(sink) {}

  // Runs the steps to the next stop.
  HandStop run();
  void mergeFloor();

 private:
  void emit(HandEventKind kind, int32_t seat = -1, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0) {
    sink_.on_event(HandEvent{kind, seat, a, b, c, d});
  }
  void begin(HandPhase step) {
    engine_.last_step = step;
    emit(HandEventKind::StepBegan, -1, static_cast<int32_t>(step));
  }
  HandStop paced(HandPhase next) {
    engine_.phase = next;
    return HandStop::Step;
  }
  int32_t seat() const { return hand_.m_turnSeat; }
  CGamePlayer& player() { return hand_.m_player[hand_.m_turnSeat]; }

  // ---- shared moves ----
  int32_t drawToFloor(int32_t slot);
  void drawToSeat(int32_t seat, int32_t column);
  void gain(int32_t seat, int32_t tag, int32_t mode);
  void sortHand(int32_t seat);
  void refreshScores();
  int32_t stat(int32_t which);
  HandStop ask(DecisionKind kind, int32_t which, bool popup, int32_t questionKind);

  // ---- the deal ----
  HandStop dealFloor();
  HandStop dealSeats();
  HandStop bonusOnFloor();
  // ---- a turn ----
  HandStop turnCheck();
  HandStop applyAnswer();
  HandStop playChosenCard(int32_t column);
  HandStop playCard(int32_t column);
  HandStop cardBack();
  void countPuksAndEvents(int32_t result);
  HandStop choices();
  bool applyFloorChoice(int32_t answer);
  HandStop captures();
  HandStop effects();
  HandStop resultGo();
  void clearStaleDangerFlags(int32_t score);
  void markDangerOfRecord(int32_t record);
  HandStop goStop(int32_t answer);
  HandStop president(int32_t answer);
  HandStop win(HandEnd end, bool dangerAfter);
  HandStop turnEnd(bool refreshAfter);
  HandStop afterWin();

  static constexpr bool kPresents = !std::is_same_v<Sink, NullHandSink>;

  CGameManager& hand_;
  CGameCard& table_;
  S_ENGINE_STATE& engine_;
  const HandInputs& inputs_;
  Sink& sink_;
};

// ---------------------------------------------------------------------------
// Shared moves

// The next pile card onto the floor: slot -1 takes position 0 of the lowest
// empty slot (that slot is returned), a given slot its lowest free position
// (that position is returned).
template <class Sink>
int32_t Steps<Sink>::drawToFloor(int32_t slot) {
  const int32_t tag = table_.move_card_cursor();
  const int32_t placed = table_.set_tag_to_badak(tag, slot);
  const int32_t usedSlot = slot < 0 ? placed : slot;
  const int32_t usedPos = slot < 0 ? 0 : placed;
  emit(HandEventKind::FloorDealt, -1, tag, usedSlot, usedPos);
  return placed;
}

template <class Sink>
void Steps<Sink>::drawToSeat(int32_t seat, int32_t column) {
  const int32_t tag = table_.move_card_cursor();
  const int32_t used = hand_.playerOwnSetTag(seat, tag, column);
  emit(HandEventKind::SeatDealt, seat, tag, used);
}

// A card to the seat's captured piles. Mode 0 a capture, 1 a card taken from
// another seat's pile, 2 a bonus card from the hand.
template <class Sink>
void Steps<Sink>::gain(int32_t seat, int32_t tag, int32_t mode) {
  const int32_t pic = table_.get_pic_by_tag(tag);
  const int32_t cardClass = hand_.getGainClass(pic);
  const int32_t index = hand_.playerGainSetTag(seat, tag, pic, cardClass);
  emit(HandEventKind::Gained, seat, tag, cardClass, index, mode);
  if (index >= 0) refreshScores();
}

// The hand sorted in place: regular cards in picture order, then bomb dummy
// cards and played-out entries.
template <class Sink>
void Steps<Sink>::sortHand(int32_t seat) {
  hand_.m_player[seat].sort_own_cards(table_);
  emit(HandEventKind::HandSorted, seat);
}

// The three seats' score blocks recomputed for the panels. A playout
// (NullHandSink) leaves them: its decisions read the mover's score and the
// piles, and the settlement recomputes the winner's blocks.
template <class Sink>
void Steps<Sink>::refreshScores() {
  if constexpr (kPresents) {
    for (int32_t s = 0; s < kGameSeats; ++s) {
      CGamePlayer& seat = hand_.m_player[s];
      S_SCORE_MEMO& memo = hand_.m_scoreMemo[s];
      if (memo.unchanged(seat)) continue;
      seat.get_game_score();
      memo.keep(seat);
    }
    emit(HandEventKind::ScoresRefreshed);
  }
}

template <class Sink>
int32_t Steps<Sink>::stat(int32_t which) {
  const int32_t count = hand_.updatePlayerStat(which);
  emit(HandEventKind::StatChanged, seat(), count);
  return count;
}

// A decision of the seat to move. A popup decision is asked through the
// question record (of `questionKind`, unless -1: the record already holds it).
template <class Sink>
HandStop Steps<Sink>::ask(DecisionKind kind, int32_t which, bool popup, int32_t questionKind) {
  if (popup && questionKind != -1) hand_.m_question.kind = questionKind;
  engine_.decision = {kind, seat(), which, popup ? 1 : 0};
  engine_.phase = HandPhase::AwaitDecision;
  return HandStop::Decision;
}

template <class Sink>
void Steps<Sink>::mergeFloor() {
  for (int32_t s = 0; s < CGameCard::kSlots - 1; ++s) {
    const int32_t pic = table_.get_pic_on_badak(s, 0);
    if (pic < 0) continue;
    for (int32_t t = s + 1; t < CGameCard::kSlots; ++t) {
      const int32_t other = table_.get_pic_on_badak(t, 0);
      if (other < 0 || CGameCard::getMonthCode(other) != CGameCard::getMonthCode(pic)) continue;
      const int32_t pos = table_.move_badak_card(s, t);
      if (pos >= 0) emit(HandEventKind::FloorMerged, -1, table_.get_tag_on_badak(s, pos), s, pos);
    }
  }
  for (int32_t s = 0; s < CGameCard::kSlots; ++s) {
    if (table_.get_count_badak_pos_card_except_bonus(s) > 3) {
      hand_.pop_set_president_badak(CGameCard::getMonthCode(table_.get_pic_on_badak(s, 0)));
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// The step dispatch

template <class Sink>
HandStop Steps<Sink>::run() {
  switch (engine_.phase) {
    case HandPhase::DealFloor: return dealFloor();
    case HandPhase::DealSeats: return dealSeats();
    case HandPhase::DealEnd:
      begin(HandPhase::DealEnd);
      return paced(HandPhase::BonusOnFloor);
    case HandPhase::BonusOnFloor: return bonusOnFloor();
    case HandPhase::AfterDealSave:
    case HandPhase::AfterBonusSave:
      engine_.last_step = engine_.phase;
      return paced(HandPhase::TurnCheck);
    case HandPhase::TurnCheck: return turnCheck();
    case HandPhase::AwaitDecision: return HandStop::Decision;
    case HandPhase::Answered: return applyAnswer();
    case HandPhase::ShakeShown: return playCard(engine_.played_column);
    case HandPhase::CardBack: return cardBack();
    case HandPhase::Choices: return choices();
    case HandPhase::Effects: return effects();
    case HandPhase::ResultGo: return resultGo();
    case HandPhase::ComputerGo: return ask(DecisionKind::GoStop, 0, false, -1);
    case HandPhase::AfterTurnSave:
      if (engine_.refresh_after != 0) refreshScores();
      engine_.last_step = HandPhase::AfterTurnSave;
      return paced(HandPhase::TurnCheck);
    case HandPhase::AfterNagari:
      if (engine_.refresh_after != 0) refreshScores();
      engine_.phase = HandPhase::Over;
      return HandStop::HandOver;
    case HandPhase::AfterWin: return afterWin();
    case HandPhase::Over:
    case HandPhase::PlayBonus:
    case HandPhase::PlayShake:
    case HandPhase::PlayCard:
    case HandPhase::Captures: break;
  }
  engine_.phase = HandPhase::Over;
  return HandStop::HandOver;
}

// ---------------------------------------------------------------------------
// The deal

template <class Sink>
HandStop Steps<Sink>::dealFloor() {
  begin(HandPhase::DealFloor);
  for (int32_t i = 0; i < kDealFloorCards; ++i) drawToFloor(-1);
  ++engine_.deal_pass;
  return paced(HandPhase::DealSeats);
}

// The first seat receives last.
template <class Sink>
HandStop Steps<Sink>::dealSeats() {
  begin(HandPhase::DealSeats);
  const int32_t first = hand_.m_firstSeat;
  const int32_t perSeat = engine_.deal_pass == 2 ? kDealFirstSeatCards : kDealSecondSeatCards;
  for (int32_t k = 1; k <= kGameSeats; ++k) {
    const int32_t s = (first + k) % kGameSeats;
    for (int32_t i = 0; i < perSeat; ++i) drawToSeat(s, -1);
  }
  ++engine_.deal_pass;
  return paced(engine_.deal_pass == kDealDone ? HandPhase::DealEnd : HandPhase::DealFloor);
}

// A bonus card heading a floor slot goes to the seat to move and the slot is
// refilled, lowest slot first, one per step; once none is left the hands are
// sorted, the floor merged and the dealt hand saved.
template <class Sink>
HandStop Steps<Sink>::bonusOnFloor() {
  begin(HandPhase::BonusOnFloor);
  for (int32_t slot = 0; slot < CGameCard::kSlots; ++slot) {
    if (table_.get_pic_on_badak(slot, 0) < kFirstBonusPicture) continue;
    gain(seat(), table_.remove_tag_on_badak(slot, 0), 0);
    drawToFloor(slot);
    return paced(HandPhase::BonusOnFloor);
  }
  for (int32_t s = 0; s < kGameSeats; ++s) sortHand(s);
  mergeFloor();
  engine_.save_state = 1;
  engine_.phase = HandPhase::AfterDealSave;
  return HandStop::Save;
}

// ---------------------------------------------------------------------------
// A turn

// Card facts of the three seats; the floor president is asked of whoever is
// to move, a president in hand of the human only (a computer seat plays on).
template <class Sink>
HandStop Steps<Sink>::turnCheck() {
  begin(HandPhase::TurnCheck);
  for (int32_t s = 0; s < kGameSeats; ++s) hand_.playerOwnCardInfoUpdate(s);
  emit(HandEventKind::TurnChecked, seat());
  const int32_t kind = hand_.m_question.kind;
  if (kind == QUESTION_PRESIDENT_BADAK) return ask(DecisionKind::FloorPresident, 0, true, -1);
  if (kind == QUESTION_PRESIDENT) {
    if (seat() == kHumanSeat) return ask(DecisionKind::President, 0, true, -1);
    hand_.setPresidentGo();
    hand_.m_question.kind = QUESTION_NONE;
  }
  return ask(DecisionKind::Card, 0, false, -1);
}

template <class Sink>
HandStop Steps<Sink>::applyAnswer() {
  const S_PENDING_DECISION decision = engine_.decision;
  const int32_t answer = engine_.answer;
  engine_.decision = {DecisionKind::None, -1, 0, 0};
  if (decision.kind == DecisionKind::Notice) {
    // The notice showed the money before the payment; the payment is made
    // as it closes, before anything else happens.
    hand_.setResultEvent(hand_.m_question.event, seat());
  }
  if (decision.popup != 0) hand_.clearQuestion(hand_.m_question.kind);
  switch (decision.kind) {
    case DecisionKind::Card: return playChosenCard(answer);
    case DecisionKind::Floor:
      applyFloorChoice(answer);
      return choices();
    case DecisionKind::Cup:
      // The choice holds for the rest of the hand.
      hand_.m_cupChoice = answer == 1 ? 2 : 1;
      return choices();
    case DecisionKind::GoStop: return goStop(answer);
    case DecisionKind::President: return president(answer);
    case DecisionKind::FloorPresident: return president(kFloorPresidentScore);
    case DecisionKind::Notice:
      emit(HandEventKind::MoneyChanged);
      return resultGo();
    case DecisionKind::None: break;
  }
  engine_.phase = HandPhase::Over;
  return HandStop::HandOver;
}

// The chosen hand entry: a bonus card goes straight to the seat's pile and a
// pile card takes its column (the same seat plays again); three of a month
// with none on the floor are shaken (shown, never asked) before the play.
template <class Sink>
HandStop Steps<Sink>::playChosenCard(int32_t column) {
  hand_.resetTurnInfo();
  const int32_t s = seat();
  const int32_t kind = hand_.playerOwnCardInfoGet(s, column, OWN_KIND);
  if (kind == OWN_KIND_BONUS) {
    begin(HandPhase::PlayBonus);
    const int32_t tag = hand_.playerOwnGetTag(s, column);
    hand_.playerOwnRemoveTag(s, column);
    gain(s, tag, 2);
    drawToSeat(s, column);
    sortHand(s);
    emit(HandEventKind::Played, s, column, tag, -1, -1);
    engine_.save_state = 1;
    engine_.phase = HandPhase::AfterBonusSave;
    return HandStop::Save;
  }
  if (kind != OWN_KIND_BOMB_DUMMY && hand_.isPlayShake(s, column)) {
    begin(HandPhase::PlayShake);
    int32_t pics[4];
    for (int32_t i = 0; i < 4; ++i) {
      pics[i] = hand_.m_question.param[i];
      hand_.m_question.param[i] = 0;
    }
    emit(HandEventKind::Shaken, s, pics[0], pics[1], pics[2]);
    stat(STAT_SHAKE);
    engine_.played_column = column;
    return paced(HandPhase::ShakeShown);
  }
  return playCard(column);
}

// Only entries holding a card or a bomb dummy leave the hand; the second and
// third cards of a bomb leave bomb dummy cards in their columns.
template <class Sink>
HandStop Steps<Sink>::playCard(int32_t column) {
  begin(HandPhase::PlayCard);
  const int32_t s = seat();
  engine_.played_column = column;
  engine_.played_tag = hand_.playerOwnGetTag(s, column);
  hand_.processPlayCard(column);
  S_TURN_INFO& turn = hand_.m_turn;
  int32_t played = 0;
  for (const S_PLAYED_CARD& entry : turn.played) {
    if (!isHandTag(entry.tag)) continue;
    hand_.playerOwnRemoveTag(s, entry.index);
    if (isCardTag(entry.tag)) {
      emit(HandEventKind::CardToFloor, s, entry.tag, turn.played_slot, turn.played_pos,
           played + (turn.played_big_hit != 0 ? 100 : 0));
      ++turn.played_pos;
    } else {
      emit(HandEventKind::CardByBomb, s, entry.tag, 0, 0, played);
    }
    if (played > 0) {
      const int32_t dummy = engine_.next_dummy_tag++;
      hand_.playerOwnSetTag(s, dummy, entry.index);
      emit(HandEventKind::BombDummyMade, s, entry.index, dummy);
    }
    ++played;
  }
  if (played > 1) {
    emit(HandEventKind::Bomb, s, turn.played_slot, played);
    stat(STAT_SHAKE);
  }
  return paced(HandPhase::CardBack);
}

// Draws past bonus cards (they join the played card's group) to the first
// regular card, places it and resolves the turn.
template <class Sink>
HandStop Steps<Sink>::cardBack() {
  begin(HandPhase::CardBack);
  const int32_t s = seat();
  S_TURN_INFO& turn = hand_.m_turn;
  int32_t tag = table_.move_card_cursor();
  while (table_.isBonusCard(tag)) {
    const int32_t slot = turn.played_slot >= 0 ? turn.played_slot : table_.get_empty_badak();
    const int32_t pos = turn.played_pos;
    if (pos >= 0 && pos < kTurnListSize) turn.played[pos] = {tag, -1};
    ++turn.played_pos;
    emit(HandEventKind::BonusDrawn, s, tag, slot, pos);
    tag = table_.move_card_cursor();
  }
  const bool last = hand_.playerOwnCountCard(s) <= 0;
  hand_.processPlayCard_Back(tag, last);
  const int32_t result = hand_.set_play_result(last);
  emit(HandEventKind::Played, s, engine_.played_column, engine_.played_tag, turn.drawn_tag, result);
  emit(HandEventKind::CardDrawn, s, tag, turn.drawn_slot, turn.drawn_pos, turn.drawn_big_hit != 0 ? 1 : 0);
  if (result == PLAY_RESULT_KISS) {
    emit(HandEventKind::Kiss, s, turn.drawn_slot, turn.drawn_pos);
  } else if (result == PLAY_RESULT_PUK || result == PLAY_RESULT_OWN_PUK_EATEN) {
    emit(HandEventKind::Puk, s, turn.drawn_slot, turn.drawn_pos, result);
  }
  countPuksAndEvents(result);
  return paced(HandPhase::Choices);
}

// Events of the seat's first play and the puk counters.
template <class Sink>
void Steps<Sink>::countPuksAndEvents(int32_t result) {
  CGamePlayer& p = player();
  if (result != PLAY_RESULT_PUK) {
    if (result == PLAY_RESULT_DDADAK && hand_.isFirstPlay()) hand_.m_question.event = EVENT_FIRST_DDADAK;
    p.cont_puk_count = 0;
    return;
  }
  if (hand_.isFirstPlay()) hand_.m_question.event = EVENT_FIRST_PUK;
  ++p.cont_puk_count;
  stat(STAT_PUK);
  if (p.cont_puk_count == 3) {
    hand_.m_question.event = EVENT_THREE_PUKS_ROW;
  } else if (p.puk_count == 3) {
    hand_.m_question.event = EVENT_THREE_PUKS;
  } else if (p.cont_puk_count == 2) {
    hand_.m_question.event = EVENT_TWO_PUKS;
  }
}

// Pending choices between two floor cards, then the cup, played captures
// first; each answer looks again. Then the captures.
template <class Sink>
HandStop Steps<Sink>::choices() {
  for (;;) {
    emit(HandEventKind::ChoicesScanned, seat());
    const bool human = seat() == kHumanSeat;
    const S_TURN_INFO& turn = hand_.m_turn;
    bool answered = false;
    for (int32_t which = 0; which < 2 && !answered; ++which) {
      const int32_t* list = which == 0 ? turn.played_get : turn.drawn_get;
      if (list[0] == kCaptureChoicePending) {
        if (!human) return ask(DecisionKind::Floor, which, false, -1);
        if (hand_.pop_set_select_card(which)) return ask(DecisionKind::Floor, which, true, -1);
        // Both cards alike: nothing to ask.
        if (!applyFloorChoice(1)) return captures();
        answered = true;
        break;
      }
      if (hand_.m_cupChoice != 0) continue;
      bool holdsCup = false;
      for (int32_t i = 0; i < kTurnListSize; ++i) {
        if (list[i] >= 0 && table_.get_pic_by_tag(list[i]) == kCupPicture) holdsCup = true;
      }
      if (!holdsCup) continue;
      return ask(DecisionKind::Cup, 0, human, human ? QUESTION_CUP : -1);
    }
    if (!answered) return captures();
  }
}

// Applies a floor-card answer to the pending list (played list first); false
// when no list was pending.
template <class Sink>
bool Steps<Sink>::applyFloorChoice(int32_t answer) {
  S_TURN_INFO& turn = hand_.m_turn;
  if (turn.played_get[0] == kCaptureChoicePending) {
    turn.played_get[0] = -1;
    hand_.play_result_to_get(0, turn.played_slot, answer);
    return true;
  }
  if (turn.drawn_get[0] == kCaptureChoicePending) {
    turn.drawn_get[0] = -1;
    hand_.play_result_to_get(1, turn.drawn_slot, answer);
    return true;
  }
  return false;
}

// Captured cards go to the seat (drawn captures first), then the sweep and
// the pi every other seat owes.
template <class Sink>
HandStop Steps<Sink>::captures() {
  begin(HandPhase::Captures);
  const int32_t s = seat();
  S_TURN_INFO& turn = hand_.m_turn;
  const int32_t* const lists[2] = {turn.drawn_get, turn.played_get};
  for (const int32_t* list : lists) {
    for (int32_t i = 0; i < kTurnListSize; ++i) {
      if (isCardTag(list[i])) gain(s, list[i], 0);
    }
  }
  if (table_.isClean() && hand_.playerOwnCountCard(s) > 0) {
    hand_.m_sweepFlag = 1;
    turn.pi_owed += kPiPerTakeEvent;
  }
  for (int32_t other = 0; other < kGameSeats; ++other) {
    if (other == s) continue;
    int32_t owed = turn.pi_owed;
    int32_t tries = 0;
    while (owed > 0) {
      const int32_t tag = hand_.get_other_pi(other, owed);
      ++tries;
      if (tag < 0) break;
      gain(s, tag, 1);
      owed -= CGameCard::getPiValue(table_.get_pic_by_tag(tag));
    }
    const bool moved = hand_.playerArrangePi(other);
    emit(HandEventKind::PiArranged, other, moved ? 1 : 0, tries);
  }
  return paced(HandPhase::Effects);
}

// The sweep, kwang and set effects, and the set trackers' pending states.
template <class Sink>
HandStop Steps<Sink>::effects() {
  begin(HandPhase::Effects);
  if (hand_.m_sweepFlag > 0) {
    hand_.m_sweepFlag = 0;
    emit(HandEventKind::Swept, seat());
  }
  if (hand_.m_kwangEffect > 1) {
    emit(HandEventKind::KwangEffect, seat(), hand_.m_kwangEffect);
    hand_.m_kwangEffect = 0;
  }
  bool brokenShown = false;
  for (int32_t i = 0; i < CGameCard::kJokbo; ++i) {
    S_JOKBO_INFO& tracker = table_.jokbo[i];
    if (tracker.state == JOKBO_STATE_OWNED && tracker.alert >= JOKBO_ALERT_COMPLETE) {
      tracker.state = JOKBO_STATE_COMPLETE;
      emit(HandEventKind::SetCompleted, seat(), i);
      tracker.alert = 0;
    } else if (tracker.state == JOKBO_STATE_OWNED && tracker.alert == JOKBO_ALERT_ONE_SHORT) {
      emit(HandEventKind::SetAlert, seat(), i, hand_.playerOwnCountCard(seat()) > 0 ? 1 : 0);
      tracker.alert = 0;
    } else if (tracker.state == JOKBO_STATE_BROKEN_PENDING) {
      tracker.state = JOKBO_STATE_BROKEN;
      emit(HandEventKind::SetBroken, seat(), i, brokenShown ? 0 : 1);
      brokenShown = true;
    }
  }
  return paced(HandPhase::ResultGo);
}

// After a play: result events, the score check, go or stop.
template <class Sink>
HandStop Steps<Sink>::resultGo() {
  begin(HandPhase::ResultGo);
  const int32_t s = seat();
  CGamePlayer& p = player();
  const int32_t event = hand_.m_question.event;
  if (event >= EVENT_FIRST_PUK && event <= EVENT_FIRST_DDADAK) return ask(DecisionKind::Notice, 0, true, event);
  if (event == EVENT_THREE_PUKS || event == EVENT_THREE_PUKS_ROW) {
    hand_.setWinScoreInfoDefult(s, hand_.getEventScore(event));
    emit(HandEventKind::RecordsBuilt, s);
    return win(HandEnd::ThreePuk, false);
  }
  sortHand(s);
  table_.set_arrange_badak_blank();
  emit(HandEventKind::FloorSettled, s);
  if constexpr (kPresents) {
    // The panels show every seat's score (a playout needs the mover's alone).
    for (int32_t other = 0; other < kGameSeats; ++other) {
      emit(HandEventKind::ScoreShown, other, hand_.m_player[other].get_game_score());
    }
  }
  const int32_t score = p.get_game_score();
  p.current_score = score;
  clearStaleDangerFlags(score);
  if (!hand_.isGoScore(s, score)) return turnEnd(true);
  p.last_go_score = score;
  hand_.buildWinScoreInfo(s, inputs_.big_game_multiplier);
  emit(HandEventKind::RecordsBuilt, s);
  if (hand_.playerOwnCountCard(s) <= 0) return win(HandEnd::Stop, true);
  if (s != kHumanSeat) {
    // Decided on a step of its own, so that the snapshot the go saves holds
    // the danger flags set here.
    markDangerOfRecord(0);
    markDangerOfRecord(1);
    refreshScores();
    engine_.last_step = HandPhase::ResultGo;
    return paced(HandPhase::ComputerGo);
  }
  hand_.pop_set_go(p.go_count);
  markDangerOfRecord(0);
  markDangerOfRecord(1);
  refreshScores();
  return ask(DecisionKind::GoStop, 0, true, -1);
}

// Danger flags of the seat to move that no longer apply are cleared.
template <class Sink>
void Steps<Sink>::clearStaleDangerFlags(int32_t score) {
  CGamePlayer& p = player();
  uint8_t* flags = p.warn_flag;
  if (flags[WARN_GWANGBAK] != 0 && p._get_count_getcard(CARD_KWANG, true, -1) > 0) flags[WARN_GWANGBAK] = 0;
  const bool goScore = hand_.isGoScore(seat(), score);
  if (flags[WARN_MUNGBAK] != 0 && goScore) flags[WARN_MUNGBAK] = 0;
  if (flags[WARN_GOBAK] != 0 && goScore) flags[WARN_GOBAK] = 0;
  if (flags[WARN_PIBAK] != 0) {
    const int32_t pi = p._get_count_getcard(CARD_PI, true, -1);
    if (pi <= 0 || pi >= kPibakSafeCount) flags[WARN_PIBAK] = 0;
  }
}

// Danger flags of the loser of a settlement record.
template <class Sink>
void Steps<Sink>::markDangerOfRecord(int32_t record) {
  const S_WIN_SCORE_INFO& info = hand_.m_scoreInfo[record];
  CGamePlayer* loser = hand_.get_player(info.loser_seat);
  if (loser == nullptr) return;
  uint8_t* flags = loser->warn_flag;
  if (info.gwangbak_mul == 2) flags[WARN_GWANGBAK] = 1;
  if (info.mungbak_mul == 2) flags[WARN_MUNGBAK] = 1;
  if (info.pibak_mul == 2) flags[WARN_PIBAK] = 1;
  if (info.loser_seat == hand_.m_firstGoSeat) flags[WARN_GOBAK] = 1;
  if (flags[WARN_PIBAK] != 0 && loser->_get_count_getcard(CARD_PI, true, -1) == 0) flags[WARN_PIBAK] = 0;
}

// Answer 1 stops; any other answer goes.
template <class Sink>
HandStop Steps<Sink>::goStop(int32_t answer) {
  if (answer == 1) return win(HandEnd::Stop, false);
  const int32_t goCount = stat(STAT_GO);
  const int32_t score = hand_.m_player[seat()].get_game_score();
  emit(HandEventKind::ScoreShown, seat(), score);
  hand_.playerSetGoSelect(score);
  emit(HandEventKind::Went, seat(), goCount);
  return turnEnd(false);
}

// 0 plays on; 1 cashes a president in hand in for 10 points; the floor
// president arrives here with 3.
template <class Sink>
HandStop Steps<Sink>::president(int32_t answer) {
  if (answer != 0) {
    hand_.setWinScoreInfoDefult(seat(), answer == 1 ? kPresidentScore : kFloorPresidentScore);
    emit(HandEventKind::RecordsBuilt, seat());
    return win(answer == 1 ? HandEnd::President : HandEnd::FloorPresident, false);
  }
  hand_.setPresidentGo();
  return ask(DecisionKind::Card, 0, false, -1);
}

// The seat to move wins: the money moves; a stop also ends the nagari
// carried in. The caller's settlement follows (Settle).
template <class Sink>
HandStop Steps<Sink>::win(HandEnd end, bool dangerAfter) {
  if (end == HandEnd::Stop) hand_.m_nagari = 0;
  hand_.payHandResult();
  engine_.end = end;
  engine_.danger_after_win = dangerAfter ? 1 : 0;
  emit(HandEventKind::Won, seat(), static_cast<int32_t>(end));
  engine_.phase = HandPhase::AfterWin;
  return HandStop::Settle;
}

template <class Sink>
HandStop Steps<Sink>::afterWin() {
  if (engine_.danger_after_win != 0) {
    markDangerOfRecord(0);
    markDangerOfRecord(1);
    refreshScores();
  }
  engine_.phase = HandPhase::Over;
  return HandStop::HandOver;
}

// Passing the turn (saved), or the nagari when every hand is empty (saved as
// no hand to resume).
template <class Sink>
HandStop Steps<Sink>::turnEnd(bool refreshAfter) {
  engine_.refresh_after = refreshAfter ? 1 : 0;
  bool cardsLeft = false;
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (hand_.playerOwnCountCard(s) > 0) cardsLeft = true;
  }
  if (!cardsLeft) {
    hand_.m_nagari = 1;
    engine_.end = HandEnd::Nagari;
    emit(HandEventKind::Nagari, seat());
    engine_.save_state = 0;
    engine_.phase = HandPhase::AfterNagari;
    return HandStop::Save;
  }
  hand_.setFirst();
  hand_.m_turnSeat = (hand_.m_turnSeat + 1) % kGameSeats;
  emit(HandEventKind::TurnPassed, hand_.m_turnSeat);
  engine_.save_state = 1;
  engine_.phase = HandPhase::AfterTurnSave;
  return HandStop::Save;
}

}  // namespace

// ---------------------------------------------------------------------------
// The engine's entry points

namespace {

// The engine's place at the start of `phase`, nothing pending.
S_ENGINE_STATE engineAt(HandPhase phase, int32_t dealPass, int32_t nextDummyTag) {
  S_ENGINE_STATE engine{};
  engine.phase = phase;
  engine.last_step = HandPhase::Over;
  engine.decision = {DecisionKind::None, -1, 0, 0};
  engine.end = HandEnd::None;
  engine.deal_pass = dealPass;
  engine.next_dummy_tag = nextDummyTag;
  engine.played_column = -1;
  engine.played_tag = -1;
  return engine;
}

}  // namespace

void HandEngine::startNewHand(CGameManager& hand, const HandInputs& inputs) {
  hand.init_start(inputs.ai_level_code, inputs.seconds);
  hand.m_engine = engineAt(HandPhase::DealFloor, 1, kTagFirstBombDummy);
}

void HandEngine::resumeHand(CGameManager& hand) {
  hand.m_engine = engineAt(HandPhase::TurnCheck, kDealDone, hand.renumberBombCards());
}

void HandEngine::awaitDecision(CGameManager& hand, const S_PENDING_DECISION& decision, int32_t nextDummyTag) {
  hand.m_engine = engineAt(HandPhase::AwaitDecision, kDealDone, nextDummyTag);
  hand.m_engine.decision = decision;
}

template <class Sink>
void HandEngine::mergeFloor(CGameManager& hand, Sink& sink) {
  const HandInputs unused{0, 0, 1};
  Steps<Sink>(hand, unused, sink).mergeFloor();
}

template <class Sink>
HandStop HandEngine::advance(CGameManager& hand, const HandInputs& inputs, Sink& sink) {
  return Steps<Sink>(hand, inputs, sink).run();
}

void HandEngine::answer(CGameManager& hand, int32_t value) {
  if (hand.m_engine.phase != HandPhase::AwaitDecision) return;
  hand.m_engine.answer = value;
  hand.m_engine.phase = HandPhase::Answered;
}

template HandStop HandEngine::advance<HandEventSink>(CGameManager&, const HandInputs&, HandEventSink&);
template HandStop HandEngine::advance<NullHandSink>(CGameManager&, const HandInputs&, NullHandSink&);
template void HandEngine::mergeFloor<HandEventSink>(CGameManager&, HandEventSink&);
template void HandEngine::mergeFloor<NullHandSink>(CGameManager&, NullHandSink&);

HandEnd playOut(CGameManager& hand, PlayoutPolicy& policy, const HandInputs& inputs) {
  NullHandSink sink;
  for (int32_t stops = 0; stops < kMaxPlayoutStops; ++stops) {
    switch (HandEngine::advance(hand, inputs, sink)) {
      case HandStop::Step:
      case HandStop::Save:
      case HandStop::Settle: break;
      case HandStop::Decision: {
        const S_PENDING_DECISION& decision = hand.m_engine.decision;
        const bool acknowledged = decision.kind == DecisionKind::Notice || decision.kind == DecisionKind::FloorPresident;
        HandEngine::answer(hand, acknowledged ? 0 : policy.decide(hand, decision));
        break;
      }
      case HandStop::HandOver: return hand.m_engine.end;
    }
  }
  return HandEnd::Nagari;
}
