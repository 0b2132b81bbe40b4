#pragma once
// The game table scene. It owns the three views (seat panels, card view, top
// bar), opens the in-game popups, reads the human's touches and keys, and
// runs the hand flow (flow/HandFlow) with the views as its view port, delayed
// calls on this layer as its scheduler and the popups as its decisions. The
// hand's rule steps are the flow's; this class binds them to the screen.
//
// Ownership: the scene's layer owns the views and the popups (children). The
// flow is owned here and holds references to this layer (its three ports),
// so it dies with the layer; every pending step is an action of this layer
// and dies with it too.
//
// Topics by source file:
//   CSceneGame.cpp       creation, the flow's scheduler and decisions, the popup poll, leaving
//   CSceneGameView.cpp   the flow's view port on the card view, the seat panels and the top bar
//   CSceneGameInput.cpp  touches and the Back key
#include <memory>

#include "flow/FlowPorts.h"
#include "flow/HandFlow.h"
#include "frontend/CRvLayer.h"

class CGameManager;
class CGameCard;
class CNodeCard;
class CNodeGUI;
class CNodeBar;

class CSceneGame final : public CRvLayer, private FlowView, private FlowScheduler, private FlowDecisions {
 public:
  // Result values read by Move_Next.
  static constexpr int kResultLobby = 4;
  static constexpr int kResultBackKey = 8;
  static constexpr int kResultHandOver = 9;
  // Depths and tags of the popups.
  static constexpr int kTagGamePopup = 0;
  static constexpr int kTagNoticePopup = 2000;
  static constexpr int kTagDetailView = 2001;
  static constexpr int kZNotice = 1000;

  static plat::ScenePtr createScene();
  CSceneGame();
  ~CSceneGame() override;

  bool init() override;
  // The popup poll, every frame.
  void Process(float dt);
  void Move_Next() override;
  // A value from the host goes to the notice popup when one is open.
  void onSendIntValue(int value) override;

  // The step names of the table, bound to the flow.
  void initStartScene();
  void game_play_card(int column);
  void proc_pop_game_close();
  void proc_result_close();
  void proc_pop_menu_close();

  // True exactly in input state 1 (the human may play).
  bool chk_able_input_key() const { return m_nInputState == static_cast<int>(TableInput::HumanTurn); }
  // The floor slot whose hit box holds the point (lowest slot first), or -1.
  static int getBadakIndex(int x, int y);

  // Watches every table's flow (boundaries of the hand); nullptr stops it.
  // The autoplay and the tests use it; the watcher outlives the tables.
  static void set_flow_observer(FlowObserver* observer);

  HandFlow* flow() const { return m_flow.get(); }
  CNodeCard* card_view() const { return m_pCard; }
  CNodeGUI* seat_panels() const { return m_pGUI; }
  CNodeBar* top_bar() const { return m_pBar; }
  int selected_column() const { return m_nSelectedColumn; }
  int pressed_slot() const { return m_nPressedSlot; }

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch& touch) override;
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  // What the current touch began on.
  enum TouchTarget : int { TOUCH_NONE = -1, TOUCH_HAND = 0, TOUCH_OWN_PILES = 1, TOUCH_SEAT1_PILES = 2,
                           TOUCH_SEAT2_PILES = 3, TOUCH_MENU = 4, TOUCH_FLOOR = 5 };
  void open_detail(int seat);
  void leave_after(float delay, int result);

  // ---- FlowScheduler ----
  void after(float seconds, bool scaled, FlowStep step) override;
  // ---- FlowDecisions ----
  void set_table_input(TableInput state) override { m_nInputState = static_cast<int>(state); }
  void open_game_popup() override;
  void open_result_popup() override;
  void open_notice(int32_t kind) override;
  void await_human_play() override {}
  void leave_for_advert() override;

  // ---- FlowView (CSceneGameView.cpp) ----
  void initCard() override;
  void loadCard() override;
  float setReadyCard_Ani() override;
  float actionMoveCardBackToBadakAtDeal(float delay, int32_t tag, int32_t slot, int32_t pos) override;
  float actionMoveCardBackToPlayer(float delay, int32_t seat, int32_t tag, int32_t column) override;
  float actionMoveCardToPlayerGet(float delay, int32_t seat, int32_t tag, int32_t cardClass, int32_t index,
                                  bool fromOther) override;
  float actionMoveCardToPlayerGetOwn(float delay, int32_t seat, int32_t tag, int32_t index) override;
  float set_sprite_player_arrange(float delay, int32_t seat, int32_t tag, int32_t column) override;
  float set_sprite_badak_arrange(float delay, float duration, int32_t tag, int32_t slot, int32_t pos) override;
  void set_sprite_badak_arrange_result(int32_t tag, int32_t slot, int32_t pos) override;
  float actionMoveCardPlayerByBomb(float delay, int32_t seat, int32_t tag) override;
  float actionMoveCardPlayerToBadak(float delay, int32_t seat, int32_t tag, int32_t slot, int32_t pos, int32_t order,
                                    bool bigHit) override;
  float actionMoveCardBackToBadak(float delay, int32_t tag, int32_t slot, int32_t pos, bool bigHit) override;
  void make_card_bomb(int32_t seat, int32_t column, int32_t tag) override;
  void setViewOwnCard(bool compact) override;
  void updateCardNum(int32_t seat, int32_t cardClass, int32_t lastTag) override;
  void set_arrange_pi(float delay, int32_t seat, int32_t tag, int32_t index) override;
  void set_sprite_card_init(int32_t tag) override;
  void set_sprite_card_match_nothing(int32_t tag) override;
  void set_sprite_card_mark_bomb(int32_t tag, int32_t slot) override;
  void set_sprite_card_match(int32_t tag, int32_t look) override;
  void resultAlertMark(bool success, bool instant, int32_t set) override;
  float effAni_shake(int32_t pic1, int32_t pic2, int32_t pic3, float delay) override;
  float effAni_Bomb(int32_t slot, float delay) override;
  float effAni_Kiss(int32_t slot, int32_t pos, float delay) override;
  float effAni_Puk(int32_t slot, int32_t pos, int32_t result, float delay) override;
  float effAni_Clean(float delay) override;
  float effAni_Kwang(int32_t code, float delay) override;
  float effAni_Godori(float delay) override;
  float effAni_Dan(int32_t set, float delay) override;
  float effAni_Dan_Alert(int32_t set, float delay) override;
  float effAni_Go(int32_t goCount, float delay) override;
  float effAni_Stop(float delay) override;
  float effAni_President(float delay) override;
  float effAni_3Puk(float delay) override;
  float effAni_Nagari(float delay) override;
  float effAni_LvUp() override;
  float effAni_BigGame() override;
  void initGUI() override;
  void refresh_profile() override;
  void update_money() override;
  void update_score(int32_t seat, int32_t score) override;
  void update_player_stat_all() override;
  void updateTurn() override;
  void offTurn() override;
  void update_bar() override;
  void visibleBigGame(bool show) override;
  void play_effect(int32_t effect) override;
  void show_toast(const char* text) override;
  void request_advert() override;

  CGameManager* m_pGame = nullptr;
  CGameCard* m_pTable = nullptr;
  CNodeGUI* m_pGUI = nullptr;
  CNodeCard* m_pCard = nullptr;
  CNodeBar* m_pBar = nullptr;
  std::unique_ptr<HandFlow> m_flow;
  int m_nSelectedColumn = -1;
  int m_nPressedSlot = -1;
  int m_nTouchTarget = TOUCH_NONE;
};
