#pragma once
// The game table scene. It owns the three views (seat panels, card view, top
// bar), opens the in-game popups, reads the human's touches and keys, and
// runs the hand flow (flow/HandFlow) with each view as its own port, this
// layer as its host (sound, toasts, the advert request), delayed calls on
// this layer as its scheduler and the popups as its decisions. The
// hand's rule steps are the flow's; this class binds them to the screen.
//
// Ownership: the scene's layer owns the views and the popups (children). The
// flow is owned here and holds references to the views and to this layer
// (its ports), so it dies with the layer; every pending step is an action of
// this layer and dies with it too.
//
// Topics by source file:
//   CSceneGame.cpp       creation, the flow's host, scheduler and decisions, the popup poll, leaving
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

class CSceneGame final : public CRvLayer, private TableHost, private FlowScheduler, private FlowDecisions {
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
  // The first hand's tip box, above every popup (it takes only its own touches).
  static constexpr int kTagGuideTip = 2002;
  static constexpr int kZGuideTip = 1500;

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
                           TOUCH_SEAT2_PILES = 3, TOUCH_MENU = 4, TOUCH_FLOOR = 5, TOUCH_HINT = 6 };
  // The hint button is drawn enabled exactly while a touch on it counts.
  void update_hint_button();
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
  // A hint for a popup's question goes to the popup (a hand card's mark is
  // the card view's).
  void show_hint(DecisionKind kind, int32_t answer) override;
  void show_tip(GuideTip tip) override;

  // ---- TableHost ----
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
