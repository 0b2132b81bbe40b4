/*
 * Builds a hand that is already under way and has the program load it as after a restart.
 * start_with runs write_snapshot in one fresh process, then resets the state and loads the profile
 * again, so a test sees what went through the save. write_snapshot numbers the pictures with one
 * running tag counter while it fills a local table and local seats, and copies their bytes into
 * the profile at the end.
 */
#include "tests/sim/LaidOutHand.h"

#include <cstring>

#include "tests/sim/SimSupport.h"

namespace simtest {

Written write_snapshot(const Layout& layout) {
  Written written{};
  CGameCard table;
  Random random;
  table.init_game(random, 0);  // empty floor and marks; the deck is replaced below
  bool named[kCardPictures] = {};
  int tag = 0;
  // Links a picture with the next free tag in both directions, card_deck and tag_of. A layout may
  // name a picture only once, since a second mention would use up a second tag.
  auto place = [&](int picture) {
    named[picture] = true;
    table.card_deck[tag] = picture;
    written.tag_of[picture] = tag;
    return tag++;
  };
  for (int picture : layout.pile) place(picture);
  // A pile of three takes tags 0 to 2 and leaves the cursor at 2; an empty pile leaves it at -1.
  table.card_cursor = tag - 1;
  for (size_t slot = 0; slot < layout.floor.size(); ++slot) {
    for (int picture : layout.floor[slot]) table.set_tag_to_badak(place(picture), static_cast<int>(slot));
  }
  CGamePlayer seats[kGameSeats];
  for (int s = 0; s < kGameSeats; ++s) {
    seats[s].init();
    for (int picture : layout.hands[s]) seats[s].cplayer_set_tag_to_own(place(picture), -1);
    for (int i = seats[s].own_count; i < CGamePlayer::kOwnCards; ++i) {
      seats[s].own[i] = S_OWN_CARD{kTagPlayedOut, -1, -1, -1};
    }
    for (int i = 0; i < seats[s].own_count; ++i) seats[s].own[i].match_slot = -1;
  }
  auto capture = [&](int seat, int picture) {
    const int t = place(picture);
    const int cls = CGameCard::getCardClass(picture);
    const int value = CGameCard::getCardVariant(picture);
    switch (cls) {
      case CARD_KWANG: seats[seat].insert_card_kwang(t, value); break;
      case CARD_TEN: seats[seat].insert_card_ten(t, value); break;
      case CARD_LINE: seats[seat].insert_card_line(t, value); break;
      default: seats[seat].insert_card_pi(t, value); break;
    }
    // The marks the captures would have left, after the turn's tracker walk.
    table.set_out_card_unit(picture);
    table.setJokboInfo(seat, cls, value);
  };
  for (int s = 0; s < kGameSeats; ++s) {
    for (int picture : layout.captured[s]) capture(s, picture);
  }
  // A captured cup lies in a ten pile: the hand's cup choice was "ten".
  const bool cup_captured = !named[kCupPicture];
  // Gives the remaining pictures their tags; without them card_deck would not be a full
  // permutation.
  for (int picture = 0; picture < kCardPictures; ++picture) {
    if (!named[picture]) capture(2, picture);
  }
  // Settles the trackers as check_jokbo wants them at a turn boundary. The test for a complete set
  // reads the alert, so it has to come before the alert is cleared.
  for (S_JOKBO_INFO& j : table.jokbo) {
    if (j.state == JOKBO_STATE_OWNED && j.alert >= JOKBO_ALERT_COMPLETE) j.state = JOKBO_STATE_COMPLETE;
    if (j.state == JOKBO_STATE_BROKEN_PENDING) j.state = JOKBO_STATE_BROKEN;
    j.alert = JOKBO_ALERT_NONE;
  }

  if (layout.adjust) layout.adjust(seats);

  S_PROFILE_MAIN& data = AppManager::GetInstance()->data;
  std::memcpy(data.table_block, &table, CGameCard::kSnapshotBytes);
  for (int s = 0; s < kGameSeats; ++s) std::memcpy(data.seat_block[s], &seats[s], sizeof(CGamePlayer));
  data.snapshot_state = 1;
  data.first_seat = layout.first_seat >= 0 ? layout.first_seat : layout.seat_to_move;
  data.seat_to_move = layout.seat_to_move;
  data.first_go_seat = -1;
  data.cup_choice = cup_captured ? 1 : 0;
  data.nagari_flag = 0;
  AppManager::GetInstance()->Save();
  return written;
}

Written start_with(os::MemoryFileStore& store, const Layout& layout, int64_t clock) {
  store.clear();
  simtest::fresh_process(store, clock);
  simtest::load_profile();
  const Written written = write_snapshot(layout);
  simtest::fresh_process(store, clock);
  simtest::load_profile();
  return written;
}

// With the tag in entry 3 the answer is 3; when no entry of the seat to move holds it, the fixed
// policy chooses.
int32_t PlaysTag::card(CGameManager& game, S_AI_DECISION_TIMES* times) {
  const CGamePlayer& player = game.m_player[game.m_turnSeat];
  for (int32_t i = 0; i < CGamePlayer::kOwnCards; ++i) {
    if (player.own[i].tag == tag_) return i;
  }
  return seat_zero_card(game, times);
}

}  // namespace simtest
