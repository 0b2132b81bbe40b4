#pragma once
// The view of a table nobody watches: draws nothing, plays nothing, calls no
// host, and every motion and effect takes no time.
#include "flow/FlowPorts.h"

class NullView : public FlowView {
 public:
  void initCard() override {}
  void loadCard() override {}
  float setReadyCard_Ani() override { return 0.0f; }
  float actionMoveCardBackToBadakAtDeal(float /*delay*/, int32_t /*tag*/, int32_t /*slot*/, int32_t /*pos*/) override { return 0.0f; }
  float actionMoveCardBackToPlayer(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*column*/) override { return 0.0f; }
  float actionMoveCardToPlayerGet(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*cardClass*/, int32_t /*index*/, bool /*fromOther*/) override { return 0.0f; }
  float actionMoveCardToPlayerGetOwn(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*index*/) override { return 0.0f; }
  float set_sprite_player_arrange(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*column*/) override { return 0.0f; }
  float set_sprite_badak_arrange(float /*delay*/, float /*duration*/, int32_t /*tag*/, int32_t /*slot*/, int32_t /*pos*/) override { return 0.0f; }
  void set_sprite_badak_arrange_result(int32_t /*tag*/, int32_t /*slot*/, int32_t /*pos*/) override {}
  float actionMoveCardPlayerByBomb(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/) override { return 0.0f; }
  float actionMoveCardPlayerToBadak(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*slot*/, int32_t /*pos*/, int32_t /*order*/, bool /*bigHit*/) override { return 0.0f; }
  float actionMoveCardBackToBadak(float /*delay*/, int32_t /*tag*/, int32_t /*slot*/, int32_t /*pos*/, bool /*bigHit*/) override { return 0.0f; }
  void make_card_bomb(int32_t /*seat*/, int32_t /*column*/, int32_t /*tag*/) override {}
  void setViewOwnCard(bool /*compact*/) override {}
  void updateCardNum(int32_t /*seat*/, int32_t /*cardClass*/, int32_t /*lastTag*/) override {}
  void set_arrange_pi(float /*delay*/, int32_t /*seat*/, int32_t /*tag*/, int32_t /*index*/) override {}
  void set_sprite_card_init(int32_t /*tag*/) override {}
  void set_sprite_card_match_nothing(int32_t /*tag*/) override {}
  void set_sprite_card_mark_bomb(int32_t /*tag*/, int32_t /*slot*/) override {}
  void set_sprite_card_match(int32_t /*tag*/, int32_t /*look*/) override {}
  void resultAlertMark(bool /*success*/, bool /*instant*/, int32_t /*set*/) override {}
  float effAni_shake(int32_t /*pic1*/, int32_t /*pic2*/, int32_t /*pic3*/, float /*delay*/) override { return 0.0f; }
  float effAni_Bomb(int32_t /*slot*/, float /*delay*/) override { return 0.0f; }
  float effAni_Kiss(int32_t /*slot*/, int32_t /*pos*/, float /*delay*/) override { return 0.0f; }
  float effAni_Puk(int32_t /*slot*/, int32_t /*pos*/, int32_t /*result*/, float /*delay*/) override { return 0.0f; }
  float effAni_Clean(float /*delay*/) override { return 0.0f; }
  float effAni_Kwang(int32_t /*code*/, float /*delay*/) override { return 0.0f; }
  float effAni_Godori(float /*delay*/) override { return 0.0f; }
  float effAni_Dan(int32_t /*set*/, float /*delay*/) override { return 0.0f; }
  float effAni_Dan_Alert(int32_t /*set*/, float /*delay*/) override { return 0.0f; }
  float effAni_Go(int32_t /*goCount*/, float /*delay*/) override { return 0.0f; }
  float effAni_Stop(float /*delay*/) override { return 0.0f; }
  float effAni_President(float /*delay*/) override { return 0.0f; }
  float effAni_3Puk(float /*delay*/) override { return 0.0f; }
  float effAni_Nagari(float /*delay*/) override { return 0.0f; }
  float effAni_LvUp() override { return 0.0f; }
  float effAni_BigGame() override { return 0.0f; }
  void initGUI() override {}
  void refresh_profile() override {}
  void update_money() override {}
  void update_score(int32_t /*seat*/, int32_t /*score*/) override {}
  void update_player_stat_all() override {}
  void updateTurn() override {}
  void offTurn() override {}
  void update_bar() override {}
  void visibleBigGame(bool /*show*/) override {}
  void play_effect(int32_t /*effect*/) override {}
  void show_toast(const char* /*text*/) override {}
  void request_advert() override {}
};
