#include "tests/table/HandLayout.h"

#include "rules/CGameManager.h"

namespace viewtest {

void lay_out(const Layout& layout) {
  CGameManager* game = CGameManager::GetInstance();
  CGameCard* table = CGameCard::GetInstance();
  game->init_start();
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
  CGameManager* game = CGameManager::GetInstance();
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
