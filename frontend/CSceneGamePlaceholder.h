#pragma once
// Stands in for the game table until the table is built: the table
// background with a note that the game is coming, and the table's menu
// button, which leads to the lobby as the table's does. The Back key leaves,
// as the table's would, through the advert scene to the title.
#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"

class CSceneGamePlaceholder : public CRvLayer {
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
