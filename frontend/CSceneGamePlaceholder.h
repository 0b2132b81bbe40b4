#pragma once
// Stands in for the game table until the table is built: the table
// background with a note that the game is coming. The Back key leaves, as the
// table's would, through the advert scene to the title.
#include "frontend/CRvLayer.h"

class CSceneGamePlaceholder : public CRvLayer {
 public:
  static constexpr int kTagNote = 1;
  static constexpr const char* kNote = "게임 테이블 준비 중입니다";

  static plat::ScenePtr createScene();

  bool init() override;
  void Move_Next() override;

 protected:
  void onKeyReleased(plat::KeyEvent& event) override;
};
