#pragma once
// The detail view of one seat's captured cards: a dimmed screen and a panel
// that slides in (up from below for the human, down from above for the
// computer seats), titled with the seat's name and current score, with every
// captured card in four rows by class. Beside the title, in the same band,
// the seat's running score by category (RunningScore): the categories left
// of the title, the sets, the go count and the total right of it. Under that
// line, from the deal on, the hand's check code (its first 8 hex digits), so
// that the player can note it before anyone plays. Any touch or the Back key slides it
// away; it then removes itself and clears its owner's popup-open flag. It
// reads the hand and changes nothing in it.
//
// Ownership: the owner adds the view as a child and the view removes itself;
// the dimming rectangle and the panel (with its title and cards) are its
// children. m_pPanel and m_pBlind are good while the view lives.
#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"
#include "frontend/ScoreTexts.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"

class CLayerGameDetail : public CRvLayer {
 public:
  // Input states of this view.
  enum class State { Sliding = 0, Waiting = 1, Closing = 3 };

  // Node tags.
  static constexpr int kTagBlind = 101;
  static constexpr int kTagPanel = 100;

  // The panel's resting centre and where it comes from and goes back to.
  static constexpr float kPanelX = 270;
  static constexpr float kPanelRestY = 554;
  static constexpr float kPanelBelowY = -495;  // seat 0
  static constexpr float kPanelAboveY = 1455;  // seats 1 and 2
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kSlideEaseRate = 4.f;

  // Card layout on the panel: eleven cards a line, a class row every 86
  // units, a further line of the same pile 72 lower.
  static constexpr float kCardScale = 0.44f;
  static constexpr int kCardsPerLine = 11;
  static constexpr float kCardLeft = 16, kCardTop = 400, kCardStep = 46, kRowStep = 86, kLineStep = 72;

  bool init() override;
  State state() const { return state_as<State>(); }

  void init_sprite_detail();
  // The class captions and the captured cards of the shown seat.
  void drawCard(plat::Node* panel);
  // One card of pile `row` at entry `index`; a negative tag draws nothing.
  void makeCard(plat::Node* panel, int tag, const plat::TexturePtr& sheet, int row, int index);
  void func_normal();
  // Slides the view away; Move_Next follows.
  void closePop();
  void Move_Next() override;

  int seat() const { return m_nSeat; }
  const S_MENU_LIST& buttons() const { return m_menu; }
  plat::Node* panel() const { return m_pPanel; }
  // The running score's two labels (left and right of the title).
  plat::Label* running_left() const { return m_pRunningLeft; }
  plat::Label* running_right() const { return m_pRunningRight; }
  // The check code's line (nullptr when the hand has no code to show).
  plat::Label* check_code_line() const { return m_pCheckCode; }

  // The card sheet cell of a picture (bonus pictures in the sheet's bonus column).
  static plat::Rect card_cell(int picture);
  // The panel point where entry `index` of pile `row` has its top-left corner.
  static plat::Point card_corner(int row, int index);

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override { m_menu.release(); }
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  float start_y() const { return m_nSeat == 0 ? kPanelBelowY : kPanelAboveY; }
  void draw_running_score(const RunningScore& score, float title_width);
  void draw_check_code();

  S_MENU_LIST m_menu;
  int m_nSeat = 0;
  plat::Sprite* m_pPanel = nullptr;
  plat::DrawNode* m_pBlind = nullptr;
  plat::Label* m_pRunningLeft = nullptr;
  plat::Label* m_pRunningRight = nullptr;
  plat::Label* m_pCheckCode = nullptr;
};
