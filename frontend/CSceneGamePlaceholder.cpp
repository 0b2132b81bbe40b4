/*
 * Shows the chosen table background with a centred note and accepts the Back key once set-up is
 * done. The key leads, after a short delay, to the advert scene.
 */
#include "frontend/CSceneGamePlaceholder.h"

#include "frontend/SceneFlow.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

plat::ScenePtr CSceneGamePlaceholder::createScene() { return make_scene(create<CSceneGamePlaceholder>()); }

bool CSceneGamePlaceholder::init() {
  m_nInputState = kInputBuilding;
  bind_keys();
  AppManagerUi::make_game_bg(this, m_pApp->data.table_background);
  if (plat::Label* note = m_pDraw->DrawText(this, kNote, 270, 480, kFontFile, 32, RvColor4B{255, 255, 255, 255},
                                            ALIGN_CENTER_MIDDLE))
    note->set_tag(kTagNote);
  m_nInputState = kInputReady;
  return true;
}

void CSceneGamePlaceholder::onKeyReleased(plat::KeyEvent& event) {
  if (m_nInputState != kInputReady) return;
  AppManagerUi::VibrateButton();
  AppManagerUi::PlayEff(kEffButton);
  // Leaving the ready state makes a repeated key press count for nothing during the 0.1 s delay.
  m_nInputState = kInputBusy;
  m_nResult = 8;
  event.handled = true;
  m_pDraw->delay_and_callfunc(this, 0.1f, [this] { Move_Next(); });
}

void CSceneGamePlaceholder::Move_Next() {
  stop_all_actions();
  m_nInputState = kInputClosing;
  // CSceneAD reads this target when it leaves, so it is set before the advert scene takes over.
  m_pApp->ad_return_target = SceneFlow::kAdReturnTitle;
  plat::ScenePtr ad = SceneFlow::create_ad_scene();
  if (ad) plat::Director::instance().replace_scene(std::move(ad));
}
