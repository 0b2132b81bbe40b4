/*
 * Runs a one-way chain of input states: init() paints the screen black and arms a timer,
 * Show_Ads() opens the wait, onSendIntValue() closes it, and Move_Next() picks the following
 * scene. A report counts only between Show_Ads() and the first answer, so Move_Next() is scheduled
 * once.
 */
#include "frontend/CSceneAD.h"

#include "frontend/SceneFlow.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "shell/CDraw.h"
#include "services/PPlatformAddon.h"

plat::ScenePtr CSceneAD::createScene() { return make_scene(create<CSceneAD>()); }

bool CSceneAD::init() {
  m_pDraw->make_blind(this, 0, 0, plat::kDesignWidth, plat::kDesignHeight, RvColor4F{0, 0, 0, 1});
  m_nInputState = kInputBuilding;
  m_pDraw->delay_and_callfunc(this, 0.1f, [this] { Show_Ads(); });
  return true;
}

void CSceneAD::Show_Ads() {
  // Set before the host is called, so a report that arrives during the call is already accepted.
  m_nInputState = kStateWaiting;
  PPlatformAddon::ShowADFront();
}

void CSceneAD::onSendIntValue(int) {
  if (m_nInputState != kStateWaiting) return;
  m_nInputState = kStateAnswered;
  m_pDraw->delay_and_callfunc(this, 0.1f, [this] { Move_Next(); });
}

void CSceneAD::Move_Next() {
  m_nInputState = kStateLeaving;
  stop_all_actions();
  plat::ScenePtr next = m_pApp->ad_return_target == SceneFlow::kAdReturnGame ? SceneFlow::create_game_scene()
                                                                             : SceneFlow::create_title_scene();
  if (next) plat::Director::instance().replace_scene(std::move(next));
}
