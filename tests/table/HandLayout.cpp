/*
 * Sets up the rules core's hand in progress from a Layout that names cards by picture. Both routes
 * begin with a new shuffled hand and then overwrite its deck, floor, hands and captured piles. The
 * direct route makes tag and picture the same number. The resumable one first completes the layout
 * to a full deck, renumbers the tags, saves through the profile and checks the result.
 */
#include "tests/table/HandLayout.h"

#include "flow/ProfileSteps.h"
#include "flow/TableHand.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"

#include <algorithm>

namespace viewtest {

void start_new_hand() {
  table_hand()->init_start(getAiLevel(*AppManager::GetInstance(), -1), os::calendar_seconds());
}

// The deck is rewritten before any card is placed, because the placing calls take tags and the
// layout holds pictures.
void lay_out(const Layout& layout) {
  CGameManager* game = table_hand();
  CGameCard* table = table_cards();
  start_new_hand();
  for (int tag = 0; tag < kCardPictures; ++tag) table->card_deck[tag] = tag;
  for (std::size_t slot = 0; slot < layout.floor.size(); ++slot) {
    for (int picture : layout.floor[slot]) table->set_tag_to_badak(picture, static_cast<int>(slot));
  }
  for (int seat = 0; seat < 3; ++seat) {
    for (int picture : layout.hands[seat]) game->playerOwnSetTag(seat, picture, -1);
    for (int picture : layout.captured[seat])
      game->playerGainSetTag(seat, picture, picture, game->getGainClass(picture));
  }
  game->m_turnSeat = layout.seat_to_move;
}

// Pictures index plain arrays unchecked, so each must lie in 0 to kCardPictures - 1 and appear
// once in the layout. A false return can come before the core is touched, when no pile of the
// right size can be built.
bool save_to_resume(const Layout& layout, void (*adjust)()) {
  bool used[kCardPictures] = {};
  auto use = [&used](const std::vector<int>& pictures) {
    for (int picture : pictures) used[picture] = true;
  };
  for (const auto& slot : layout.floor) use(slot);
  for (int seat = 0; seat < 3; ++seat) use(layout.hands[seat]), use(layout.captured[seat]);
  use(layout.draws);

  // Each play draws one card and each bonus card drawn or held one more.
  std::vector<int> pile = layout.draws;
  // Three hands of 7 with one bonus card among them need 22 cards; one more bonus card in the
  // draws makes it 23.
  std::size_t needed = 0;
  for (const auto& hand : layout.hands) needed += hand.size();
  auto bonus = [](int picture) { return CGameCard::getMonthCode(picture) == CGameCard::kMonths; };
  for (const auto& hand : layout.hands) needed += static_cast<std::size_t>(std::count_if(hand.begin(), hand.end(), bonus));
  needed += static_cast<std::size_t>(std::count_if(pile.begin(), pile.end(), bonus));
  // Only regular pictures fill the pile, lowest first: a bonus card would raise the need already
  // counted.
  for (int picture = 0; picture < kCardPictures && pile.size() < needed; ++picture) {
    if (!used[picture] && !bonus(picture)) used[picture] = true, pile.push_back(picture);
  }
  // Fails when the draws alone exceed the need or too few regular pictures are left.
  if (pile.size() != needed) return false;
  std::vector<int> captured[3] = {layout.captured[0], layout.captured[1], layout.captured[2]};
  // 3 - seat swaps 1 and 2.
  for (int picture = 0, seat = 1; picture < kCardPictures; ++picture) {
    if (!used[picture]) captured[seat].push_back(picture), seat = 3 - seat;
  }

  // The pile is drawn from its highest tag down; the other tags follow it.
  int tag_of[kCardPictures];
  int next = static_cast<int>(pile.size());
  // With a pile of three, the first draw gets tag 2 and the last tag 0; the cursor below starts at
  // 2 and the remaining pictures take tags from 3 up.
  for (std::size_t i = 0; i < pile.size(); ++i) tag_of[pile[i]] = static_cast<int>(pile.size() - 1 - i);
  bool in_pile[kCardPictures] = {};
  for (int picture : pile) in_pile[picture] = true;
  for (int picture = 0; picture < kCardPictures; ++picture) {
    if (!in_pile[picture]) tag_of[picture] = next++;
  }

  CGameManager* game = table_hand();
  CGameCard* table = table_cards();
  start_new_hand();
  for (int picture = 0; picture < kCardPictures; ++picture) table->card_deck[tag_of[picture]] = picture;
  table->card_cursor = static_cast<int>(pile.size()) - 1;
  for (std::size_t slot = 0; slot < layout.floor.size(); ++slot) {
    for (int picture : layout.floor[slot]) table->set_tag_to_badak(tag_of[picture], static_cast<int>(slot));
  }
  // Done in a separate pass, so the choice is set before any captured card is classed below.
  for (int seat = 0; seat < 3; ++seat) {
    // A captured cup counts as the ten.
    for (int picture : captured[seat]) game->m_cupChoice = picture == kCupPicture ? 1 : game->m_cupChoice;
  }
  for (int seat = 0; seat < 3; ++seat) {
    for (int picture : layout.hands[seat]) game->playerOwnSetTag(seat, tag_of[picture], -1);
    // The entries after the hand are cards played earlier in the hand.
    CGamePlayer& player = game->m_player[seat];
    for (int i = player.own_count; i < CGamePlayer::kOwnCards; ++i) player.own[i] = S_OWN_CARD{kTagPlayedOut, -1, -1, -1};
    for (int picture : captured[seat])
      game->playerGainSetTag(seat, tag_of[picture], picture, game->getGainClass(picture));
  }
  // The set trackers as a turn's end leaves them: no alert pending, a set
  // split between seats broken, a full set shown.
  for (S_JOKBO_INFO& tracker : table->jokbo) {
    // The alert is read here, so it is cleared only after the state is settled.
    if (tracker.state == 1 && tracker.alert >= 2) tracker.state = 2;
    if (tracker.state == -2) tracker.state = -1;
    tracker.alert = 0;
  }
  game->m_kwangEffect = 0;
  // The money the profile holds, as a table visit takes it.
  for (int seat = 0; seat < 3; ++seat) game->m_money[seat] = AppManager::GetInstance()->data.money[seat];
  game->m_turnSeat = layout.seat_to_move;
  if (adjust != nullptr) adjust();
  saveGamePlay(*game, *AppManager::GetInstance(), 1);
  return checkGamePlay(*AppManager::GetInstance());
}

// Places 47 of the 51 pictures. That suits lay_out but not save_to_resume, whose pile would need
// at least 21 cards.
Layout mid_hand() {
  Layout layout;
  layout.floor = {{0}, {20}, {36}, {40}, {12}, {46}, {}, {}, {24, 25, 26}};
  layout.hands[0] = {1, 21, 37, 13, 33, 30, 49};
  layout.hands[1] = {16, 17, 18, 19, 22, 23, 27};
  layout.hands[2] = {29, 31, 34, 35, 38, 39, 42};
  layout.captured[0] = {8, 4, 5, 9, 2, 3, 6, 7};
  layout.captured[1] = {10, 11, 14, 15, 44};
  layout.captured[2] = {28, 43, 47, 32};
  return layout;
}

void lay_out_mid_hand() {
  lay_out(mid_hand());
  CGameManager* game = table_hand();
  // Set after lay_out, since that starts a new hand.
  game->m_money[0] = 1234500;
  game->m_money[1] = 0;
  game->m_money[2] = 98760000;
  game->m_player[1].go_count = 2;
  game->m_player[1].shake_count = 1;
  game->m_player[1].puk_count = 1;
  game->m_player[1].warn_flag[0] = game->m_player[1].warn_flag[2] = 1;
  game->m_player[0].go_count = 1;
}

}  // namespace viewtest
