/*
 * Plays a copied hand forward one turn at a time, with a PlayoutPolicy giving each answer.
 * playTurn refreshes the card facts and plays an entry, repeating while bonus cards are played,
 * then finishTurn settles choices, moves captures to the piles and scores. The steps hand data on
 * through the manager's m_turn lists and m_question.event, so they must run in that order. A
 * PlayoutEnd other than None means the hand is over. The manager reaches the cards through m_card,
 * so each copy must point it at its own table.
 */
#include "rules/HandState.h"

#include <type_traits>

namespace {

bool isCardTag(int32_t tag) { return tag >= 0 && tag < kCardPictures; }
// Wider than isCardTag: bomb dummies pass as well, while -1 and the played-out tag do not.
bool isHandTag(int32_t tag) { return tag >= 0 && tag < kTagPlayedOut; }

// The next bomb dummy tag after those in the hands.
int32_t nextDummyAfter(const CGameManager& game) {
  // With dummies 51 and 53 in the hands the result is 54; gaps are not reused, so a new dummy
  // cannot repeat a tag still held.
  int32_t next = kTagFirstBombDummy;
  for (const CGamePlayer& player : game.m_player) {
    for (const S_OWN_CARD& card : player.own) {
      if (card.tag >= kTagFirstBombDummy && card.tag < kTagPlayedOut && card.tag >= next) next = card.tag + 1;
    }
  }
  return next;
}

// Big-game multiplier of the look-ahead's settlements: it scales every
// payment alike, so a copy settles at 1.
constexpr int32_t kPlayoutBigGame = 1;

}  // namespace

HandState::HandState(const CGameManager& from) : table(*from.m_card), game(from) {
  // The copied manager still points at the source's table here; without this line the look-ahead
  // would move cards in the real hand.
  game.m_card = &table;
  nextDummyTag = nextDummyAfter(game);
}

HandState::HandState(const HandState& other)
    : table(other.table), game(other.game), nextDummyTag(other.nextDummyTag) {
  game.m_card = &table;
}

HandState& HandState::operator=(const HandState& other) {
  table = other.table;
  game = other.game;
  // The assignment above brought over the other object's table pointer, so it is set back to this
  // object's own table.
  game.m_card = &table;
  nextDummyTag = other.nextDummyTag;
  return *this;
}

// ---------------------------------------------------------------------------
// A turn

void HandState::turnCheck() {
  // A president in hand is played on; the floor president only arises at the
  // deal, before any look-ahead.
  bool president = false;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    if (game.m_player[seat].cplayer_set_card_info(seat == game.m_turnSeat, table) >= 0) president = true;
  }
  if (president) game.setPresidentGo();
}

bool HandState::playCard(int32_t column) {
  const int32_t seat = game.m_turnSeat;
  CGamePlayer& player = game.m_player[seat];
  game.resetTurnInfo();
  const int32_t kind = player.getOwnValue(column, OWN_KIND);
  const int32_t tag = player.getOwnValue(column, OWN_TAG);
  // The replacement comes from the pile into the same entry and the hand is sorted again, so
  // earlier entry indexes no longer hold. No draw or scoring follows, as the seat has yet to make
  // its regular play.
  if (kind == OWN_KIND_BONUS) {
    player.cplayer_remove_tag_to_own(column);
    gainCard(seat, tag);
    player.cplayer_set_tag_to_own(table.move_card_cursor(), column);
    player.sort_own_cards(table);
    return true;
  }
  // Three of a month with no floor match is a shake, counted before the play changes the hand.
  // With a match the count is left to the test on played below, which sees more than one entry
  // leave the hand.
  if (kind != OWN_KIND_BOMB_DUMMY && player.getOwnValue(column, OWN_SAME_MONTH) == 3 &&
      player.getOwnValue(column, OWN_MATCH_SLOT) == -1) {
    game.updatePlayerStat(1);  // shake
  }
  game.processPlayCard(column);
  S_TURN_INFO& turn = game.m_turn;
  int32_t played = 0;
  // The first entry played leaves its place empty and each further one gets a new dummy. A bomb of
  // three cards thus empties three entries and refills two. Only real cards advance played_pos, so
  // playing a dummy does not move it.
  for (const S_PLAYED_CARD& entry : turn.played) {
    if (!isHandTag(entry.tag)) continue;
    player.cplayer_remove_tag_to_own(entry.index);
    if (isCardTag(entry.tag)) ++turn.played_pos;
    if (played > 0) player.cplayer_set_tag_to_own(nextDummyTag++, entry.index);
    ++played;
  }
  if (played > 1) game.updatePlayerStat(1);

  int32_t drawn = table.move_card_cursor();
  // Bonus cards turned up from the pile join the played list with index -1, as they come from no
  // hand entry, and drawing goes on until a regular card appears.
  while (table.isBonusCard(drawn)) {
    if (turn.played_pos >= 0 && turn.played_pos < kTurnListSize) turn.played[turn.played_pos] = {drawn, -1};
    ++turn.played_pos;
    drawn = table.move_card_cursor();
  }
  // Taken after the dummies are put in, so a seat that holds only dummies has not yet made its
  // last play.
  const bool last = player.cplayer_get_own_card_count() <= 0;
  game.processPlayCard_Back(drawn, last);
  countPuksAndEvents(game.set_play_result(last));
  return false;
}

void HandState::countPuksAndEvents(int32_t result) {
  CGamePlayer& player = game.m_player[game.m_turnSeat];
  const bool first = game.isFirstPlay();
  if (result != PLAY_RESULT_PUK) {
    if (result == PLAY_RESULT_DDADAK && first) game.m_question.event = EVENT_FIRST_DDADAK;
    player.cont_puk_count = 0;
    return;
  }
  if (first) game.m_question.event = EVENT_FIRST_PUK;
  ++player.cont_puk_count;
  game.updatePlayerStat(2);
  // The tests run from strongest to weakest and overwrite the first-puk event. With cont_puk_count
  // 2 and puk_count 3 the event is EVENT_THREE_PUKS, not EVENT_TWO_PUKS.
  if (player.cont_puk_count == 3) {
    game.m_question.event = EVENT_THREE_PUKS_ROW;
  } else if (player.puk_count == 3) {
    game.m_question.event = EVENT_THREE_PUKS;
  } else if (player.cont_puk_count == 2) {
    game.m_question.event = EVENT_TWO_PUKS;
  }
}

void HandState::resolveChoices(PlayoutPolicy& policy) {
  S_TURN_INFO& turn = game.m_turn;
  // Each pass settles one question and then starts over, because the answer to a floor choice can
  // bring the cup into a list that was already checked.
  for (;;) {
    bool answered = false;
    for (int32_t which = 0; which < 2 && !answered; ++which) {
      const int32_t* list = which == 0 ? turn.played_get : turn.drawn_get;
      if (list[0] == kCaptureChoicePending) {
        applyFloorChoice(policy.chooseFloor(*this, which));
        answered = true;
        break;
      }
      if (game.m_cupChoice != 0) continue;
      bool holdsCup = false;
      for (int32_t i = 0; i < kTurnListSize; ++i) {
        if (list[i] >= 0 && table.get_pic_by_tag(list[i]) == kCupPicture) holdsCup = true;
      }
      if (!holdsCup) continue;
      // Both stored values are nonzero, and zero means not yet asked, so the cup question comes up
      // at most once.
      game.m_cupChoice = policy.chooseCup(*this) == 1 ? 2 : 1;
      answered = true;
    }
    if (!answered) return;
  }
}

void HandState::applyFloorChoice(int32_t answer) {
  S_TURN_INFO& turn = game.m_turn;
  if (turn.played_get[0] == kCaptureChoicePending) {
    // The pending mark is cleared before the answer is applied, so that resolveChoices does not
    // find the same question again.
    turn.played_get[0] = -1;
    game.play_result_to_get(0, turn.played_slot, answer);
  } else if (turn.drawn_get[0] == kCaptureChoicePending) {
    turn.drawn_get[0] = -1;
    game.play_result_to_get(1, turn.drawn_slot, answer);
  }
}

void HandState::gainCard(int32_t seat, int32_t tag) {
  const int32_t pic = table.get_pic_by_tag(tag);
  game.playerGainSetTag(seat, tag, pic, game.getGainClass(pic));
}

void HandState::takeCaptures() {
  const int32_t seat = game.m_turnSeat;
  S_TURN_INFO& turn = game.m_turn;
  for (const int32_t tag : turn.drawn_get) {
    if (isCardTag(tag)) gainCard(seat, tag);
  }
  for (const int32_t tag : turn.played_get) {
    if (isCardTag(tag)) gainCard(seat, tag);
  }
  // A sweep adds one pi to the debt, so it must be counted before the payments below. Clearing the
  // floor with an empty hand earns nothing.
  if (table.isClean() && game.playerOwnCountCard(seat) > 0) ++turn.pi_owed;
  for (int32_t other = 0; other < kGameSeats; ++other) {
    if (other == seat) continue;
    // Each other seat owes the full amount on its own. Payment is by pi value without change: a
    // card worth 2 settles a debt of 1, and a seat with nothing to give ends the loop early.
    int32_t owed = turn.pi_owed;
    while (owed > 0) {
      const int32_t tag = game.get_other_pi(other, owed);
      if (tag < 0) break;
      gainCard(seat, tag);
      owed -= CGameCard::getPiValue(table.get_pic_by_tag(tag));
    }
    game.playerArrangePi(other);
  }
  game.m_sweepFlag = 0;
  game.m_kwangEffect = 0;
  // A tracker takes at most one step per turn: state 1 with alert 2 becomes state 2 with alert 0,
  // state 1 with alert 1 only loses its alert, and state -2 becomes -1.
  for (S_JOKBO_INFO& tracker : table.jokbo) {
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

PlayoutEnd HandState::scoreCheck(PlayoutPolicy& policy) {
  const int32_t seat = game.m_turnSeat;
  for (;;) {
    const int32_t event = game.m_question.event;
    // The range test relies on the numbering of the event codes. The event is cleared before the
    // loop reads it again, otherwise it would be paid without end.
    if (event >= EVENT_FIRST_PUK && event <= EVENT_FIRST_DDADAK) {
      game.setResultEvent(event, seat);
      game.m_question.event = EVENT_NONE;
      continue;
    }
    // Three puks win outright, so neither the pile score nor the go/stop question is reached.
    if (event == EVENT_THREE_PUKS || event == EVENT_THREE_PUKS_ROW) {
      game.m_question.event = EVENT_NONE;
      game.setWinScoreInfoDefult(seat, game.getEventScore(event));
      return win();
    }
    break;
  }
  CGamePlayer& player = game.m_player[seat];
  player.sort_own_cards(table);
  table.set_arrange_badak_blank();
  const int32_t score = player.get_game_score();
  player.current_score = score;
  if (!game.isGoScore(seat, score)) return turnEnd();
  player.last_go_score = score;
  // The settlement records are built before the question, so they are ready both for the policy
  // and for the payment after a stop.
  game.buildWinScoreInfo(seat, kPlayoutBigGame);
  // A seat with no cards left cannot go on, so it stops without the policy being asked.
  if (player.cplayer_get_own_card_count() <= 0) return applyGoStop(1);
  return applyGoStop(policy.chooseGo(*this));
}

PlayoutEnd HandState::applyGoStop(int32_t answer) {
  if (answer == 1) {
    game.m_nagari = 0;
    return win();
  }
  game.updatePlayerStat(0);
  game.playerSetGoSelect(game.m_player[game.m_turnSeat].get_game_score());
  return turnEnd();
}

PlayoutEnd HandState::win() {
  game.payHandResult();
  return PlayoutEnd::Win;
}

PlayoutEnd HandState::turnEnd() {
  bool cardsLeft = false;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    if (game.playerOwnCountCard(seat) > 0) cardsLeft = true;
  }
  if (!cardsLeft) {
    game.m_nagari = 1;
    return PlayoutEnd::Nagari;
  }
  // setFirst runs while m_turnSeat still names the seat that has just played. The turn then wraps
  // round, from seat 2 to seat 0.
  game.setFirst();
  game.m_turnSeat = (game.m_turnSeat + 1) % kGameSeats;
  return PlayoutEnd::None;
}

PlayoutEnd HandState::playTurn(PlayoutPolicy& policy) {
  // The facts are computed again before every choice, because a bonus play changes and reorders
  // the hand.
  do {
    turnCheck();
  } while (playCard(policy.chooseCard(*this)));
  return finishTurn(policy);
}

PlayoutEnd HandState::finishTurn(PlayoutPolicy& policy) {
  // Choices come first because they complete the lists that takeCaptures reads, and scoring comes
  // last because it needs the finished piles. A hand copied in the middle of a turn can enter
  // here.
  resolveChoices(policy);
  takeCaptures();
  return scoreCheck(policy);
}

PlayoutEnd HandState::playOut(PlayoutPolicy& policy) {
  // A hand has at most 21 plays plus the bonus plays; the bound only guards
  // against a damaged copy.
  for (int32_t turns = 0; turns < 64; ++turns) {
    const PlayoutEnd end = playTurn(policy);
    if (end != PlayoutEnd::None) return end;
  }
  return PlayoutEnd::Nagari;
}
