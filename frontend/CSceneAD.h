#pragma once
// The short black scene between the game table and its next destination
// while the host shows an interstitial advert. It asks for the advert 0.1 s
// after it is built, waits for the host's one report (any value), and 0.1 s
// later replaces itself with the game table (return target 12) or the title.
#include "frontend/CRvLayer.h"

class CSceneAD : public CRvLayer {
 public:
  static constexpr int kStateWaiting = 1;
  static constexpr int kStateAnswered = 11;
  static constexpr int kStateLeaving = 10;

  static plat::ScenePtr createScene();

  bool init() override;
  void Show_Ads();
  void onSendIntValue(int value) override;
  void Move_Next() override;
};
