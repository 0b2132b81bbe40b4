#include "tools/ambrell-sim/HandDriver.h"

#include <cstdint>
#include <cstring>

#include "profile/AppManager.h"

namespace sim {

namespace {

constexpr int32_t kHumanSeat = 0;

bool is_card_tag(int32_t tag) { return tag >= 0 && tag < kCardPictures; }

// Adds one to a profile counter; a counter a damaged save left at the top
// stays there.
void count_up(int32_t& counter) {
  if (counter < INT32_MAX) ++counter;
}
bool is_hand_tag(int32_t tag) { return tag >= 0 && tag < kTagPlayedOut; }

}  // namespace

const char* hand_end_name(HandEnd end) {
  switch (end) {
    case HandEnd::Stop: return "stop";
    case HandEnd::President: return "president";
    case HandEnd::FloorPresident: return "floor_president";
    case HandEnd::ThreePuk: return "three_puk";
    case HandEnd::Nagari: return "nagari";
    case HandEnd::Cut: return "cut";
    case HandEnd::None: break;
  }
  return "none";
}

HandDriver::HandDriver(CGameManager& game, AppManager& profile)
    : game_(game), card_(*game.m_card), profile_(profile) {}

void HandDriver::start_session() { next_ = NextStart::Scene; }

// ---------------------------------------------------------------------------
// One hand

HandEnd HandDriver::play_hand(int64_t& turns_left) {
  if (next_ == NextStart::Scene) {
    // A new game table always takes the hand back from the profile first.
    game_.loadGamePlay();
    if (game_.isResumable()) {
      resume_hand();
    } else {
      restart_game();
    }
  } else {
    restart_game();
  }

  HandEnd end = HandEnd::None;
  while (end == HandEnd::None) {
    if (turns_left == 0) {
      end = HandEnd::Cut;
      break;
    }
    end = play_turn();
    if (end == HandEnd::None || end == HandEnd::Nagari) {
      if (turns_left > 0) --turns_left;
      if (end == HandEnd::None) boundary(Boundary::TurnEnd);
    }
  }
  finish_report(end);
  if (end != HandEnd::Cut) boundary(Boundary::HandEnd);
  // After a nagari the next hand starts in the same table; after a win the
  // table is left and a new one takes the snapshot back.
  next_ = end == HandEnd::Nagari ? NextStart::Restart : NextStart::Scene;
  if (end != HandEnd::Nagari && end != HandEnd::Cut) game_.m_newRecordKind = 0;
  return end;
}

void HandDriver::begin_report(bool resumed) {
  report_.first_seat = game_.m_firstSeat;
  report_.resumed = resumed;
  std::memcpy(report_.deck, card_.card_deck, sizeof(report_.deck));
  report_.turn_count = 0;
  report_.end = HandEnd::None;
  report_.winner = -1;
  report_.has_records = false;
}

void HandDriver::finish_report(HandEnd end) {
  report_.end = end;
  report_.winner = (end == HandEnd::Nagari || end == HandEnd::Cut) ? -1 : game_.m_winner;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    report_.scores[seat] = game_.m_player[seat].current_score;
    report_.money[seat] = game_.m_money[seat];
  }
  for (int i = 0; i < 2; ++i) {
    const S_WIN_SCORE_INFO& info = game_.m_scoreInfo[i];
    report_.records[i] = {info.loser_seat, info.money_owed, info.money_paid, info.total_mul,
                          info.winner_score};
  }
  report_.level = profile_.data.level;
  report_.big = profile_.data.big_game_multiplier;
}

void HandDriver::record_turn(int32_t seat, int32_t column, int32_t tag, int32_t drawn,
                             int32_t result) {
  if (report_.turn_count >= kMaxTurnsPerHand) return;
  report_.turns[report_.turn_count++] = {seat, column, tag, drawn, result};
}

// ---------------------------------------------------------------------------
// Hand start

// A saved hand taken back: the card view's restore gives the bomb dummy cards
// fresh tags, then the floor is merged (which may find a president on it).
void HandDriver::resume_hand() {
  next_dummy_tag_ = game_.renumberBombCards();
  begin_report(true);
  arrange_floor();
  boundary(Boundary::HandStart);
}

void HandDriver::restart_game() {
  game_.init_start();
  next_dummy_tag_ = kTagFirstBombDummy;
  between_hand_checks();
  deal();
  begin_report(false);
  replace_bonus_on_floor();
  for (int32_t seat = 0; seat < kGameSeats; ++seat) game_.m_player[seat].sort_own_cards();
  arrange_floor();
  game_.saveGamePlay(1);
  boundary(Boundary::HandStart);
}

void HandDriver::between_hand_checks() {
  game_.setLevelUp();
  game_.saveGamePlay(0);
  check_prompts_and_big_game();
  check_bankruptcies();
}

// Review and share prompts after a level-up are dismissed; the big-game offer
// is taken by watching the video, so the multiplier stays.
void HandDriver::check_prompts_and_big_game() {
  if (profile_.chkLvUp()) {
    if (profile_.chkReview()) {
      game_.m_newRecordKind = 0;
    } else {
      profile_.chkShare();
    }
    // Closing the prompt runs this check again; the level-up flag is clear
    // by now, so no second prompt follows.
  }
  if (game_.setBigGame()) game_.m_bigGameCountdown = 5;
}

void HandDriver::check_bankruptcies() {
  bool any = false;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    if (!game_.setPasanChk(seat)) continue;
    refilled_total_ += game_.m_money[seat];
    count_up(seat == kHumanSeat ? profile_.data.human_bankruptcies : profile_.data.opponent_bankruptcies);
    any = true;
  }
  if (any) game_.saveGamePlay(0);
}

// Floor 3, each seat 4, floor 3, each seat 3; the first seat receives last.
void HandDriver::deal() {
  const int32_t first = game_.m_firstSeat;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 3; ++i) card_.set_tag_to_badak(card_.move_card_cursor(), -1);
    const int per_seat = pass == 0 ? 4 : 3;
    for (int32_t k = 1; k <= kGameSeats; ++k) {
      const int32_t seat = (first + k) % kGameSeats;
      for (int i = 0; i < per_seat; ++i) game_.playerOwnSetTag(seat, card_.move_card_cursor(), -1);
    }
  }
}

// Bonus cards heading a floor slot go to the seat to move; the slot is
// refilled from the pile, lowest slot first, until none is left.
void HandDriver::replace_bonus_on_floor() {
  for (;;) {
    int32_t slot = -1;
    for (int32_t s = 0; s < CGameCard::kSlots; ++s) {
      if (card_.get_pic_on_badak(s, 0) >= kFirstBonusPicture) {
        slot = s;
        break;
      }
    }
    if (slot < 0) return;
    gain_card(game_.m_turnSeat, card_.remove_tag_on_badak(slot, 0));
    card_.set_tag_to_badak(card_.move_card_cursor(), slot);
  }
}

// Floor merge: later slots headed by an earlier slot's month move onto it;
// then the first slot holding four regular cards makes the floor president.
void HandDriver::arrange_floor() {
  for (int32_t s = 0; s < CGameCard::kSlots - 1; ++s) {
    const int32_t pic = card_.get_pic_on_badak(s, 0);
    if (pic < 0) continue;
    for (int32_t t = s + 1; t < CGameCard::kSlots; ++t) {
      const int32_t other = card_.get_pic_on_badak(t, 0);
      if (other >= 0 && CGameCard::getMonthCode(other) == CGameCard::getMonthCode(pic)) {
        card_.move_badak_card(s, t);
      }
    }
  }
  for (int32_t s = 0; s < CGameCard::kSlots; ++s) {
    if (card_.get_count_badak_pos_card_except_bonus(s) > 3) {
      game_.pop_set_president_badak(CGameCard::getMonthCode(card_.get_pic_on_badak(s, 0)));
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// A turn

HandEnd HandDriver::play_turn() {
  for (;;) {
    for (int32_t seat = 0; seat < kGameSeats; ++seat) game_.playerOwnCardInfoUpdate(seat);
    const HandEnd president = turn_check_president();
    if (president != HandEnd::None) return president;
    // Seat 0 takes the same decision as a computer seat would.
    const int32_t column = game_.getAICard();
    if (!play_chosen_card(column)) break;
  }
  resolve_choices();
  take_captures();
  finish_effects();
  return score_check();
}

HandEnd HandDriver::turn_check_president() {
  const int32_t kind = game_.m_question.kind;
  if (kind == QUESTION_PRESIDENT_BADAK) {
    // Whatever is answered, the seat to move wins with 3 points.
    game_.clearQuestion(kind);
    game_.setWinScoreInfoDefult(game_.m_turnSeat, 3);
    report_.has_records = true;
    return win(HandEnd::FloorPresident);
  }
  if (kind == QUESTION_PRESIDENT) {
    // The human is asked and plays on; a computer seat plays on unasked.
    if (game_.m_turnSeat == kHumanSeat) {
      game_.clearQuestion(kind);
    } else {
      game_.m_question.kind = QUESTION_NONE;
    }
    game_.setPresidentGo();
  }
  return HandEnd::None;
}

bool HandDriver::play_chosen_card(int32_t column) {
  const int32_t seat = game_.m_turnSeat;
  game_.resetTurnInfo();
  const int32_t kind = game_.playerOwnCardInfoGet(seat, column, OWN_KIND);
  if (kind == OWN_KIND_BONUS) {
    play_card_bonus(seat, column);
    return true;
  }
  if (kind != OWN_KIND_BOMB_DUMMY && game_.isPlayShake(seat, column)) {
    // The shaken cards are shown, never asked about.
    for (int32_t& param : game_.m_question.param) param = 0;
    game_.updatePlayerStat(1);
  }
  const int32_t tag = game_.playerOwnGetTag(seat, column);
  play_card(column);
  const int32_t result = draw_and_resolve();
  record_turn(seat, column, tag, game_.m_turn.drawn_tag, result);
  return false;
}

// A bonus card from the hand goes straight to the pile; a card from the pile
// takes its column, and the same seat plays again.
void HandDriver::play_card_bonus(int32_t seat, int32_t column) {
  const int32_t tag = game_.playerOwnGetTag(seat, column);
  game_.playerOwnRemoveTag(seat, column);
  gain_card(seat, tag);
  game_.playerOwnSetTag(seat, card_.move_card_cursor(), column);
  game_.m_player[seat].sort_own_cards();
  game_.saveGamePlay(1);
  record_turn(seat, column, tag, -1, -1);
}

// Only entries holding a card or a bomb dummy leave the hand; the second and
// third cards of a bomb leave bomb dummy cards in their columns.
void HandDriver::play_card(int32_t column) {
  const int32_t seat = game_.m_turnSeat;
  game_.processPlayCard(column);
  S_TURN_INFO& turn = game_.m_turn;
  int32_t played = 0;
  for (const S_PLAYED_CARD& entry : turn.played) {
    if (!is_hand_tag(entry.tag)) continue;
    game_.playerOwnRemoveTag(seat, entry.index);
    if (is_card_tag(entry.tag)) ++turn.played_pos;
    if (played > 0) make_card_bomb(seat, entry.index);
    ++played;
  }
  if (played > 1) game_.updatePlayerStat(1);
}

void HandDriver::make_card_bomb(int32_t seat, int32_t column) {
  game_.playerOwnSetTag(seat, next_dummy_tag_++, column);
}

// Draws past bonus cards (they join the played card's group) to the first
// regular card, places it and resolves the turn.
int32_t HandDriver::draw_and_resolve() {
  S_TURN_INFO& turn = game_.m_turn;
  int32_t tag = card_.move_card_cursor();
  while (card_.isBonusCard(tag)) {
    if (turn.played_pos >= 0 && turn.played_pos < kTurnListSize) {
      turn.played[turn.played_pos] = {tag, -1};
    }
    ++turn.played_pos;
    tag = card_.move_card_cursor();
  }
  const bool last = game_.playerOwnCountCard(game_.m_turnSeat) <= 0;
  game_.processPlayCard_Back(tag, last);
  const int32_t result = game_.set_play_result(last);
  count_puks_and_events(result);
  return result;
}

void HandDriver::count_puks_and_events(int32_t result) {
  CGamePlayer& player = game_.m_player[game_.m_turnSeat];
  if (result != PLAY_RESULT_PUK) {
    if (result == PLAY_RESULT_DDADAK && game_.isFirstPlay()) {
      game_.m_question.event = EVENT_FIRST_DDADAK;
    }
    player.cont_puk_count = 0;
    return;
  }
  if (game_.isFirstPlay()) game_.m_question.event = EVENT_FIRST_PUK;
  ++player.cont_puk_count;
  game_.updatePlayerStat(2);
  if (player.cont_puk_count == 3) {
    game_.m_question.event = EVENT_THREE_PUKS_ROW;
  } else if (player.puk_count == 3) {
    game_.m_question.event = EVENT_THREE_PUKS;
  } else if (player.cont_puk_count == 2) {
    game_.m_question.event = EVENT_TWO_PUKS;
  }
}

// Pending choices between two floor cards, then the cup, played captures
// first; each answer starts the examination again.
void HandDriver::resolve_choices() {
  const bool human = game_.m_turnSeat == kHumanSeat;
  S_TURN_INFO& turn = game_.m_turn;
  for (;;) {
    bool answered = false;
    for (int32_t which = 0; which < 2 && !answered; ++which) {
      const int32_t* list = which == 0 ? turn.played_get : turn.drawn_get;
      if (list[0] == kCaptureChoicePending) {
        int32_t answer = 1;
        if (!human) {
          answer = game_.getAISelCard(which);
        } else if (game_.pop_set_select_card(which)) {
          answer = game_.getAISelCard(which);
          game_.clearQuestion(QUESTION_SELECT_CARD);
        }
        set_card_select(answer);
        answered = true;
        break;
      }
      if (game_.m_cupChoice != 0) continue;
      bool holds_cup = false;
      for (int32_t i = 0; i < kTurnListSize; ++i) {
        if (list[i] >= 0 && card_.get_pic_by_tag(list[i]) == kCupPicture) holds_cup = true;
      }
      if (!holds_cup) continue;
      int32_t answer;
      if (human) {
        game_.m_question.kind = QUESTION_CUP;
        answer = game_.getAIDpi();
        game_.clearQuestion(QUESTION_CUP);
      } else {
        answer = game_.getAIDpi();
      }
      game_.m_cupChoice = answer == 1 ? 2 : 1;
      answered = true;
    }
    if (!answered) return;
  }
}

void HandDriver::set_card_select(int32_t answer) {
  S_TURN_INFO& turn = game_.m_turn;
  if (turn.played_get[0] == kCaptureChoicePending) {
    turn.played_get[0] = -1;
    game_.play_result_to_get(0, turn.played_slot, answer);
  } else if (turn.drawn_get[0] == kCaptureChoicePending) {
    turn.drawn_get[0] = -1;
    game_.play_result_to_get(1, turn.drawn_slot, answer);
  }
}

void HandDriver::gain_card(int32_t seat, int32_t tag) {
  const int32_t pic = card_.get_pic_by_tag(tag);
  game_.playerGainSetTag(seat, tag, pic, game_.getGainClass(pic));
}

// Captured cards go to the seat (drawn captures first), then the sweep and
// the pi every other seat owes.
void HandDriver::take_captures() {
  const int32_t seat = game_.m_turnSeat;
  S_TURN_INFO& turn = game_.m_turn;
  for (const int32_t tag : turn.drawn_get) {
    if (is_card_tag(tag)) gain_card(seat, tag);
  }
  for (const int32_t tag : turn.played_get) {
    if (is_card_tag(tag)) gain_card(seat, tag);
  }
  if (card_.isClean() && game_.playerOwnCountCard(seat) > 0) {
    game_.m_sweepFlag = 1;
    ++turn.pi_owed;
  }
  for (int32_t other = 0; other < kGameSeats; ++other) {
    if (other == seat) continue;
    int32_t owed = turn.pi_owed;
    while (owed > 0) {
      const int32_t tag = game_.get_other_pi(other, owed);
      if (tag < 0) break;
      gain_card(seat, tag);
      owed -= CGameCard::getPiValue(card_.get_pic_by_tag(tag));
    }
    game_.playerArrangePi(other);
  }
}

// The effects after the captures consume the sweep flag, the kwang effect
// code and the jokbo trackers' pending states.
void HandDriver::finish_effects() {
  if (game_.m_sweepFlag > 0) game_.m_sweepFlag = 0;
  if (game_.m_kwangEffect > 1) game_.m_kwangEffect = 0;
  for (S_JOKBO_INFO& tracker : card_.jokbo) {
    if (tracker.state == 1 && tracker.alert >= 2) {
      tracker.state = 2;
      tracker.alert = 0;
    } else if (tracker.state == 1 && tracker.alert == 1) {
      tracker.alert = 0;
    } else if (tracker.state == -2) {
      tracker.state = -1;
    }
  }
}

// ---------------------------------------------------------------------------
// After the play: events, go/stop, the end of the turn

HandEnd HandDriver::score_check() {
  const int32_t seat = game_.m_turnSeat;
  // Notices of events 0..2 are paid and closed at once; closing clears the
  // event and the check runs again.
  for (;;) {
    const int32_t event = game_.m_question.event;
    if (event >= EVENT_FIRST_PUK && event <= EVENT_FIRST_DDADAK) {
      game_.setResultEvent(event, seat);
      game_.m_question.kind = event;
      game_.clearQuestion(event);
      continue;
    }
    if (event == EVENT_THREE_PUKS || event == EVENT_THREE_PUKS_ROW) {
      game_.setWinScoreInfoDefult(seat, game_.getEventScore(event));
      report_.has_records = true;
      return win(HandEnd::ThreePuk);
    }
    break;
  }

  CGamePlayer& player = game_.m_player[seat];
  player.sort_own_cards();
  card_.set_arrange_badak_blank();
  const int32_t score = player.get_game_score();
  player.current_score = score;
  if (!game_.isGoScore(seat, score)) return turn_end();

  player.last_go_score = score;
  game_.setWinScoreInfo(seat);
  report_.has_records = true;
  if (game_.playerOwnCountCard(seat) <= 0) return win(HandEnd::Stop);
  int32_t answer;
  if (seat == kHumanSeat) {
    game_.pop_set_go(player.go_count);
    answer = game_.getAIGo();
    game_.clearQuestion(QUESTION_GO_STOP);
  } else {
    answer = game_.getAIGo();
  }
  if (answer == 1) return win(HandEnd::Stop);
  game_.updatePlayerStat(0);
  game_.playerSetGoSelect(player.get_game_score());
  return turn_end();
}

HandEnd HandDriver::win(HandEnd end) {
  if (end == HandEnd::Stop) game_.m_nagari = 0;
  game_.setGameResult();
  return end;
}

HandEnd HandDriver::turn_end() {
  bool cards_left = false;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    if (game_.playerOwnCountCard(seat) > 0) cards_left = true;
  }
  if (!cards_left) {
    game_.m_nagari = 1;
    game_.saveGamePlay(0);
    return HandEnd::Nagari;
  }
  game_.setFirst();
  game_.m_turnSeat = (game_.m_turnSeat + 1) % kGameSeats;
  game_.saveGamePlay(1);
  return HandEnd::None;
}

}  // namespace sim
