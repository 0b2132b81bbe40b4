#pragma once
// The title screen: table background, title pictures and the age notice, a
// short opening animation with the host's one-time start-up services, then a
// tap anywhere above the bottom strip starts the game. The share icon and the
// Back key (exit confirmation) are its other inputs.
#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"

class CSceneStart : public CRvLayer {
 public:
  // Input state values of this screen.
  static constexpr int kStateEnding = 3;
  static constexpr int kStateLeaving = 10;
  static constexpr int kStateExitOpen = 11;

  // Node tags.
  static constexpr int kTagLogo = 0;
  static constexpr int kTagNotice = 1;
  static constexpr int kTagStartText = 2;
  static constexpr int kTagAgeBadge = 3;
  static constexpr int kTagSeatsBadge = 5;
  static constexpr int kTagShare = 6;
  // The exit confirmation, a child of this layer.
  static constexpr int kTagExitPopup = 0;

  static constexpr const char* kTitleSheet = "title_object.png";

  static plat::ScenePtr createScene();

  bool init() override;
  void onSendIntValue(int value) override;

  // The opening sequence.
  void proc_ios_att();
  void proc_google_login();
  void startAni();
  void startAniAfter();
  void onStartText();
  void proc_cross();
  void onCrossView();
  void proc_scene_start();

  void func_move_next();
  void endApp();

  const S_MENU_LIST& buttons() const { return m_menu; }

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override { m_menu.release(); }
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  void share();
  plat::Node* node(int tag) const { return child_by_tag(tag); }

  S_MENU_LIST m_menu;
  // The host's cursor answer of the last proc_cross.
  int m_nCrossAnswer = -1;
};
