#pragma once
// The two-button notice the game table shows between hands: the review
// request after a level-up (which turns into a thank-you or an apology
// page), the share offer, the big-game bonus-video offer and the two record
// notices. The kind (a NoticeKind) is the profile's popup kind when the
// popup is made. The chosen action goes to the host and the profile; the
// popup then removes itself and clears its owner's popup-open flag (no
// result value).
// The host's answer to the video arrives through onSendIntValue, passed on
// by the owner.
//
// Ownership: the owner adds the popup as a child and the popup removes
// itself; the backgrounds and everything on them are its children.
// m_pBackground is the background built last; good while the popup lives.
#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"
#include "services/NoticeKind.h"

class CLayerPopMenu : public CRvLayer {
 public:
  // Input states of this popup.
  enum class State { Opening = 0, Waiting = 1, Pressed = 2, Acting = 3, WaitingForHost = 10 };

  // Seconds from a release to the action, and from an action that opens a
  // host page to the removal.
  static constexpr float kActionDelay = 0.3f;
  static constexpr float kHostPageDelay = 1.0f;
  // The buffer the kind's text is built in.
  static constexpr std::size_t kTextBuffer = 128;

  bool init() override;
  State state() const { return state_as<State>(); }

  void init_sprite_pop_menu();
  void openDone();
  void Move_Next() override;
  void move_next_review_1();
  void move_next_review_go();
  void move_next_share();
  void move_next_big_game();
  void move_next_new_record();
  void reloadPopup();
  void closePopup();
  // The host's answer to the video (the big-game kind, while waiting for it): 0 closes
  // the popup, any other value lets the buttons be used again.
  void onSendIntValue(int value) override;

  int kind() const { return m_nKind; }
  const S_MENU_LIST& buttons() const { return m_menu; }
  plat::Sprite* background() const { return m_pBackground; }

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override { m_menu.release(); }
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  void close_later();

  plat::Sprite* m_pBackground = nullptr;
  S_MENU_LIST m_menu;
  int m_nKind = 0;
};
