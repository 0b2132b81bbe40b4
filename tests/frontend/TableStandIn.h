#pragma once
// Stands in for the game table in the screen tests of the title, the lobby,
// the advert and the lifecycle (the fixture installs it behind the scene
// flow): the table background with a note, and the table's menu button,
// which leads to the lobby as the table's does. The Back key leaves at once,
// as the table's does on the human's turn, through the advert to the title.
#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"

class TableStandIn : public CRvLayer {
 public:
  static constexpr int kTagNote = 1;
  static constexpr int kTagMenuButton = 12;
  static constexpr const char* kNote = "게임 테이블 준비 중입니다";
  // Result values of Move_Next.
  static constexpr int kResultMenu = 4;
  static constexpr int kResultBack = 8;

  static plat::ScenePtr createScene();

  bool init() override;
  void Move_Next() override;

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override { m_menu.release(); }
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  S_MENU_LIST m_menu;
};
