// The hand flow's view port: each call goes to the card view, the seat
// panels or the top bar, which only draw (the flow changed the rules before).
#include <string>

#include "profile/AppManager.h"
#include "services/PPlatformAddon.h"
#include "shell/AppManagerUi.h"
#include "table/CNodeBar.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"
#include "table/CSceneGame.h"

// Passes each view call of the hand flow on to one of the table's nodes or to a service outside
// the table, and keeps no state of its own. Card moves, card looks and effects go to m_pCard, the
// seats' panels to m_pGUI and the bar to m_pBar. These pointers are used without a check, so the
// nodes must exist before the flow makes its first call. Where a call returns a float, it is the
// node's own result, handed back unchanged.
void CSceneGame::initCard() { m_pCard->initCard(); }
void CSceneGame::loadCard() { m_pCard->loadCard(); }
float CSceneGame::setReadyCard_Ani() { return m_pCard->setReadyCard_Ani(); }

float CSceneGame::actionMoveCardBackToBadakAtDeal(float delay, int32_t tag, int32_t slot, int32_t pos) {
  return m_pCard->actionMoveCardBackToBadakAtDeal(delay, tag, slot, pos);
}
// The tag comes before the column here, while make_card_bomb takes the column before the tag. Both
// are int32_t, so swapped arguments still compile.
float CSceneGame::actionMoveCardBackToPlayer(float delay, int32_t seat, int32_t tag, int32_t column) {
  return m_pCard->actionMoveCardBackToPlayer(delay, seat, tag, column);
}
float CSceneGame::actionMoveCardToPlayerGet(float delay, int32_t seat, int32_t tag, int32_t cardClass, int32_t index,
                                            bool fromOther) {
  return m_pCard->actionMoveCardToPlayerGet(delay, seat, tag, cardClass, index, fromOther);
}
// Has neither the card class nor the fromOther flag of actionMoveCardToPlayerGet, so the fourth
// argument is the index here and the class there.
float CSceneGame::actionMoveCardToPlayerGetOwn(float delay, int32_t seat, int32_t tag, int32_t index) {
  return m_pCard->actionMoveCardToPlayerGetOwn(delay, seat, tag, index);
}
float CSceneGame::set_sprite_player_arrange(float delay, int32_t seat, int32_t tag, int32_t column) {
  return m_pCard->set_sprite_player_arrange(delay, seat, tag, column);
}
// Two floats lead the list, the delay first and the duration second; swapping them compiles.
float CSceneGame::set_sprite_badak_arrange(float delay, float duration, int32_t tag, int32_t slot, int32_t pos) {
  return m_pCard->set_sprite_badak_arrange(delay, duration, tag, slot, pos);
}
// Unlike set_sprite_badak_arrange, this takes no times and returns none, so the caller gets
// nothing to wait on.
void CSceneGame::set_sprite_badak_arrange_result(int32_t tag, int32_t slot, int32_t pos) {
  m_pCard->set_sprite_badak_arrange_result(tag, slot, pos);
}
float CSceneGame::actionMoveCardPlayerByBomb(float delay, int32_t seat, int32_t tag) {
  return m_pCard->actionMoveCardPlayerByBomb(delay, seat, tag);
}
float CSceneGame::actionMoveCardPlayerToBadak(float delay, int32_t seat, int32_t tag, int32_t slot, int32_t pos,
                                              int32_t order, bool bigHit) {
  return m_pCard->actionMoveCardPlayerToBadak(delay, seat, tag, slot, pos, order, bigHit);
}
float CSceneGame::actionMoveCardBackToBadak(float delay, int32_t tag, int32_t slot, int32_t pos, bool bigHit) {
  return m_pCard->actionMoveCardBackToBadak(delay, tag, slot, pos, bigHit);
}
void CSceneGame::make_card_bomb(int32_t seat, int32_t column, int32_t tag) {
  m_pCard->make_card_bomb_sprite(seat, column, tag);
}
// The flag is not stored in the scene. Code that needs the state of the hand, such as the touch
// handler, asks the card view through isCompactHand().
void CSceneGame::setViewOwnCard(bool compact) { m_pCard->setViewOwnCard(compact); }
void CSceneGame::updateCardNum(int32_t seat, int32_t cardClass, int32_t lastTag) {
  m_pCard->updateCardNum(seat, cardClass, lastTag);
}
// Takes a delay like the moves but returns nothing, so the caller cannot learn from it when the
// card has arrived.
void CSceneGame::set_arrange_pi(float delay, int32_t seat, int32_t tag, int32_t index) {
  m_pCard->set_arrange_pi(delay, seat, tag, index);
}
void CSceneGame::set_sprite_card_init(int32_t tag) { m_pCard->set_sprite_card_init(tag); }
void CSceneGame::set_sprite_card_match_nothing(int32_t tag) { m_pCard->set_sprite_card_match_nothing(tag); }
void CSceneGame::set_sprite_card_mark_bomb(int32_t tag, int32_t slot) { m_pCard->set_sprite_card_mark_bomb(tag, slot); }
void CSceneGame::set_sprite_card_match(int32_t tag, int32_t look) { m_pCard->set_sprite_card_match(tag, look); }
// bool and int32_t convert into each other silently, so only the order tells success, instant and
// set apart.
void CSceneGame::resultAlertMark(bool success, bool instant, int32_t set) {
  m_pCard->resultAlertMark(success, instant, set);
}

// In the effAni calls the delay is the last argument, in the card moves the first. A misplaced
// delay still compiles: effAni_Bomb(0.5f, 3) would ask for slot 0 with a delay of 3.
float CSceneGame::effAni_shake(int32_t pic1, int32_t pic2, int32_t pic3, float delay) {
  return m_pCard->effAni_shake(pic1, pic2, pic3, delay);
}
float CSceneGame::effAni_Bomb(int32_t slot, float delay) { return m_pCard->effAni_Bomb(slot, delay); }
float CSceneGame::effAni_Kiss(int32_t slot, int32_t pos, float delay) { return m_pCard->effAni_Kiss(slot, pos, delay); }
float CSceneGame::effAni_Puk(int32_t slot, int32_t pos, int32_t result, float delay) {
  return m_pCard->effAni_Puk(slot, pos, result, delay);
}
float CSceneGame::effAni_Clean(float delay) { return m_pCard->effAni_Clean(delay); }
float CSceneGame::effAni_Kwang(int32_t code, float delay) { return m_pCard->effAni_Kwang(code, delay); }
float CSceneGame::effAni_Godori(float delay) { return m_pCard->effAni_Godori(delay); }
float CSceneGame::effAni_Dan(int32_t set, float delay) { return m_pCard->effAni_Dan(set, delay); }
float CSceneGame::effAni_Dan_Alert(int32_t set, float delay) { return m_pCard->effAni_Dan_Alert(set, delay); }
float CSceneGame::effAni_Go(int32_t goCount, float delay) { return m_pCard->effAni_Go(goCount, delay); }
float CSceneGame::effAni_Stop(float delay) { return m_pCard->effAni_Stop(delay); }
float CSceneGame::effAni_President(float delay) { return m_pCard->effAni_President(delay); }
float CSceneGame::effAni_3Puk(float delay) { return m_pCard->effAni_3Puk(delay); }
float CSceneGame::effAni_Nagari(float delay) { return m_pCard->effAni_Nagari(delay); }
float CSceneGame::effAni_LvUp() { return m_pCard->effAni_LvUp(); }
float CSceneGame::effAni_BigGame() { return m_pCard->effAni_BigGame(); }

void CSceneGame::initGUI() { m_pGUI->initGUI(); }
void CSceneGame::refresh_profile() { m_pGUI->refresh_profile(); }
void CSceneGame::update_money() { m_pGUI->update_money(); }
// The score passed in is dropped. The panel gets only the seat and has to find the number itself,
// so a different argument here changes nothing on screen.
void CSceneGame::update_score(int32_t seat, int32_t /*score*/) { m_pGUI->update_score(seat); }
void CSceneGame::update_player_stat_all() {
  for (int seat = 0; seat < kGameSeats; ++seat) m_pGUI->update_player_stat(seat);
}
void CSceneGame::updateTurn() { m_pGUI->updateTurn(); }
void CSceneGame::offTurn() { m_pGUI->offTurn(); }
void CSceneGame::update_bar() { m_pBar->update_bar(); }
void CSceneGame::visibleBigGame(bool show) { m_pBar->visibleBigGame(show); }

// This call and the two after it use none of the three nodes.
void CSceneGame::play_effect(int32_t effect) { AppManagerUi::PlayEff(effect); }
void CSceneGame::show_toast(const char* text) { PPlatformAddon::ShowToast(text); }
void CSceneGame::request_advert() { m_pApp->setRequestAD(); }
