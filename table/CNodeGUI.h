#pragma once
// The seat panels of the game table: the table background, the two strips,
// the menu button, and for each seat a panel with its icon, turn ring,
// highlight bar, money, score and a row of marks (win streak, go, shake,
// puk, four danger marks).
//
// The panels only read the rules core and the profile and draw what they
// hold. Raising the go, shake and puk counts, the scores that a go records
// and the danger flags are steps of the hand flow, which changes the seat
// records first and then asks the panels to redraw (update_score,
// update_player_stat_all, refresh_profile).
//
// Ownership: the scene owns the panels; the panels own their children. The
// raw pointers kept below stay good for the panels' life (nothing removes
// those children; the marks inside each mark holder are rebuilt freely).
#include <memory>

#include "flow/FlowPorts.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

class CDraw;
class CGameManager;

class CNodeGUI : public plat::Node, public PanelView {
 public:
  // Tags inside a seat panel, and of the menu button.
  static constexpr int kTagIcon = 0;
  static constexpr int kTagTurnRing = 1;
  static constexpr int kTagHighlight = 2;
  static constexpr int kTagMarkHolder = 3;
  static constexpr int kTagMoney = 4;
  static constexpr int kTagScore = 5;
  static constexpr int kTagHandCount = 6;  // a computer seat's hand count badge
  static constexpr int kTagMenuButton = 12;
  static constexpr int kTagHintButton = 13;
  // The hint button: left of the menu button, in the gap between the floor's
  // middle and lower rows, where no card rests and no panel is; its touch
  // area is this box (design units, centre and size).
  static constexpr float kHintButtonX = 140, kHintButtonY = 474, kHintButtonW = 80, kHintButtonH = 40;
  // Marks of a seat, in the order they are laid out.
  enum Mark {
    MARK_WIN_STREAK = 0, MARK_GO, MARK_SHAKE, MARK_PUK, MARK_GWANGBAK, MARK_MUNGBAK, MARK_PIBAK, MARK_GOBAK,
    MARK_COUNT
  };
  static constexpr int kCompactAbove = 5;  // more marks than this: the small layout (not for seat 0)

  static std::shared_ptr<CNodeGUI> create();
  // The panels of `hand` (the review's); it must outlive the panels.
  static std::shared_ptr<CNodeGUI> create(CGameManager& hand);
  // The panels of the process-wide hand the table plays.
  CNodeGUI();
  explicit CNodeGUI(CGameManager& hand);

  // Fills all three panels, then shows the seat to move afresh.
  void initGUI() override;
  // Redraws the score, money and marks of all three panels.
  void refresh_profile() override;
  // Shows the seat's score ("%d점") as the seat's captured cards and go count
  // give it, and returns it. Reads the seat record only: the hand flow
  // stores the score where a rule needs it.
  int update_score(int seat);
  // The same label; `score` is what the seat record gives.
  void update_score(int32_t seat, int32_t score) override;
  // The seat's money as the money text; "파산" for none.
  void update_player_money(int seat);
  void update_money() override;
  // Rebuilds the seat's marks from its counts, danger flags and the profile's
  // win streak.
  void update_player_stat(int seat);
  // The drawing half of raising a go, shake or puk count: the marks of all
  // three seats redrawn (the hand flow raises the count first).
  void update_player_stat_all() override;
  // Shows the seat to move (nothing when it is already shown); the human's
  // turn sounds unless the panels are quiet.
  void updateTurn() override;
  // Quiet panels make no sound (the review shows hands, nobody plays).
  void set_quiet(bool quiet) { m_bQuiet = quiet; }
  void offTurn() override;
  void setMenuButton(bool pressed);
  // The hint button drawn enabled (the player is to touch a hand card) or
  // dimmed, and pressed or not.
  void setHintButton(bool enabled, bool pressed);
  // The seat's hand count badge shows `cards` once `delay` (scaled) has
  // passed; seat 0 has none, and an empty hand hides it.
  void show_hand_count(int32_t seat, int32_t cards, float delay) override;
  plat::Node* getHintButton() const { return m_pHintButton; }

  // The values of the eight marks of a seat (-1: not shown) and the picture
  // column of a mark with a value.
  void getMarkValues(int seat, int (&values)[MARK_COUNT]) const;
  static int getMarkColumn(int mark, int value);

  plat::Node* getSeatPanel(int seat) const;
  plat::Sprite* getMenuButton() const { return m_pMenuButton; }
  int getLastTurnSeat() const { return m_nLastTurnSeat; }

 private:
  void buildSeatPanel(int seat);
  void setHandCount(int seat, int cards);
  void showTurnOn(int seat);
  void showTurnOff(int seat);
  plat::Label* label(int seat, int tag) const;

  CGameManager* m_pGame;
  CDraw* m_pDraw;
  plat::Node* m_pSeatPanel[3] = {nullptr, nullptr, nullptr};
  plat::Sprite* m_pMenuButton = nullptr;
  plat::Node* m_pHintButton = nullptr;
  int m_nLastTurnSeat = -1;
  bool m_bQuiet = false;
};
