#pragma once
// The in-game decision popup: the table asks the human a question of the
// hand (go or stop, a president in the hand or on the floor, how to count the
// cup, which of two floor cards to take) or announces the money of a first
// puk, two puks in a row or a first ddadak. It reads the game manager's
// question record when it is made, writes the index of the pressed button
// into the record's answer and removes itself, clearing its owner's
// popup-open flag; the owner polls that flag and acts on the answer. It
// saves nothing and moves no money; the one call it makes to its owner is the
// hint request (enable_hint), which answers nothing.
//
// Ownership: the owner adds the popup as a child and the popup removes
// itself; the background and everything on it are children of the popup.
// m_pBackground is good while the popup lives.
#include <cstdint>
#include <functional>

#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"

class CGameManager;

class CLayerPopGame : public CRvLayer {
 public:
  // Input states of this popup.
  enum class State { Opening = 0, Waiting = 1, Pressed = 2, Removing = 3 };

  // The background's bottom-left corner on the screen; the content is placed
  // in the background's own coordinates.
  static constexpr float kBackgroundLeft = 70.f;
  static constexpr float kBackgroundBottom = 412.f;
  // Seconds from a press to the removal.
  static constexpr float kCloseDelay = 0.3f;

  bool init() override;
  State state() const { return state_as<State>(); }

  // End of the opening animation: input is accepted.
  void openDone();
  // Removes the popup and clears the owner's popup-open flag.
  void Move_Next() override;
  void closePopup();

  // One money row on the background centred at (x, y): the strip, the seat's
  // name, the badge when highlighted, and the sign (kResultSignPlus or
  // kResultSignMinus) with the money text of the smaller of `amount` and the
  // seat's money.
  void make_sprite_money_num(uint64_t amount, int seat, int sign, float x, float y, bool highlight);

  // Questions with a hint (go/stop, the cup, the floor card) get a small hint
  // button; a tap on it calls `request` (the owner thinks the hint out and
  // calls show_hint). Other questions get no button.
  void enable_hint(std::function<void()> request);
  // Marks the button of `answer` (the index a press of it writes) as the
  // hint's choice, until the popup closes.
  void show_hint(int answer);
  // Where the hint button sits on the background (its centre) and its touch
  // box's half sizes.
  static constexpr float kHintX = 352.f, kHintY = 198.f, kHintHalfW = 34.f, kHintHalfH = 20.f;

  int kind() const { return m_nKind; }
  const S_MENU_LIST& buttons() const { return m_menu; }
  plat::Sprite* background() const { return m_pBackground; }

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override;
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  void build_event_notice();
  void build_go_stop();
  void build_president();
  void build_cup();
  void build_card_choice();
  // A card face on the background (scale as given); nullptr when the card
  // sheet is missing.
  plat::Sprite* add_card(int picture, float x, float y, float scale);

  bool hint_touched(const plat::Touch& touch) const;

  CGameManager* m_pGame = nullptr;
  plat::Sprite* m_pBackground = nullptr;
  S_MENU_LIST m_menu;
  int m_nKind = -1;
  std::function<void()> m_fnHint;  // empty: no hint button
  plat::Node* m_pHintButton = nullptr;
  bool m_bHintHeld = false;
};
