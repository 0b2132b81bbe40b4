#pragma once
// The exit confirmation: a dimmed screen, the question and two buttons. It
// reports 0 (stay: left button or the Back key) or 1 (leave: right button) to
// the running main layer and removes itself.
#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"

class CLayerPop : public CRvLayer {
 public:
  bool init() override;

  const S_MENU_LIST& buttons() const { return m_menu; }

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override { m_menu.release(); }
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  S_MENU_LIST m_menu;
};
