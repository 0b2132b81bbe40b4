#pragma once
// The hand result popup: opened after a hand with a winner has been settled,
// it tells the human whether the hand was won or lost with a phrase picked
// at random, stamps the result, and lists for each losing seat its score with
// the total multiplier and the money that moved. One button (or the Back
// key) closes it; it removes itself and clears its owner's popup-open flag.
// A second, smaller button at the background's lower right opens the score
// breakdown over the popup; a touch anywhere or the Back key closes the
// breakdown again and the popup waits as before. It only reads the settled
// hand: money, records and saving are done before it opens.
//
// Ownership: the owner adds the popup as a child and the popup removes
// itself; the background, the stamp, the rows and the breakdown panel are
// its descendants (m_pBreakdown is good while shown, nullptr otherwise).
#include <cstdint>

#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"

class CGameManager;

class CLayerResult : public CRvLayer {
 public:
  // Input states of this popup.
  enum class State { Opening = 0, Waiting = 1, Pressed = 2, Removing = 3 };

  // Node tags.
  static constexpr int kTagBackground = 100;
  static constexpr int kTagStamp = 0;  // on the background
  // Button indices: the confirm button the table's autoplay presses, and the
  // breakdown button.
  static constexpr int kButtonConfirm = 0;
  static constexpr int kButtonBreakdown = 1;
  // The breakdown button on the background (its centre and size), clear of
  // the confirm button and the money rows.
  static constexpr float kBreakdownX = 338, kBreakdownY = 56, kBreakdownW = 96, kBreakdownH = 40;

  // Seconds of the stamp's entrance before input is accepted, and from a
  // press to the removal.
  static constexpr float kEntranceWait = 0.5f;
  static constexpr float kCloseDelay = 0.3f;

  bool init() override;
  State state() const { return state_as<State>(); }

  // The stamp's entrance, then procNormal after kEntranceWait.
  void startAni();
  void procNormal();
  void Move_Next() override;

  // The row of settlement record `record` on the background centred at
  // (x, y): strip, the loser's name, the score (with the multiplier when it
  // is 2 or more), the badge when highlighted, and the sign with the money.
  void make_sprite_money_num(uint64_t amount, int record, int sign, float x, float y, bool highlight);

  bool won() const { return m_bWon; }
  // Index of the phrase shown (into the result phrase table).
  int phrase_index() const { return m_nPhrase; }
  const S_MENU_LIST& buttons() const { return m_menu; }
  plat::Sprite* background() const { return m_pBackground; }
  // The score breakdown panel while it is shown, else nullptr.
  plat::Sprite* breakdown() const { return m_pBreakdown; }

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override { m_menu.release(); }
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  void close_after_delay();
  void add_breakdown_button();
  void show_breakdown();
  void hide_breakdown();

  CGameManager* m_pGame = nullptr;
  plat::Sprite* m_pBackground = nullptr;
  plat::Sprite* m_pBreakdown = nullptr;
  S_MENU_LIST m_menu;
  bool m_bWon = false;
  int m_nPhrase = 0;
};
