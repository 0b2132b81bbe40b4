/*
 * Asks a two-way question over a dimmed screen and passes on the answer. The buttons are
 * registered in the order of their results, so the index a release returns is itself the result. A
 * press only holds a button and its release closes the layer, while the Back key closes it
 * directly. Presses, releases and the key do nothing unless the input state is ready.
 */
#include "frontend/CLayerPop.h"

#include "frontend/AppManagerPop.h"
#include "frontend/UiText.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

bool CLayerPop::init() {
  m_menu.clear();
  bind_touch(true);
  bind_keys();
  m_nInputState = kInputBuilding;

  m_pDraw->make_blind(this, 0, 0, plat::kDesignWidth, plat::kDesignHeight, RvColor4F{0, 0, 0, 0.8f});
  plat::Label* question = m_pDraw->DrawText(this, GetUiText(35), 270, 456, kFontFile, 36,
                                            RvColor4B{255, 255, 255, 255}, ALIGN_CENTER_MIDDLE);
  if (question) question->set_alignment(plat::TextAlign::Center);

  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, AppManagerUi::kPopupButtons);
  plat::Sprite* stay = m_pDraw->createSpriteWithTexture(this, sheet, plat::Rect{0, 224, 144, 56},
                                                        plat::Point{190, 324}, ALIGN_CENTER_MIDDLE, true, 1.f);
  // Added first, so index 0 means stay. The area is left, right, bottom, top around the centre:
  // 190 ± 68 gives 122 to 258, and 324 ± 30 gives 294 to 354.
  m_menu.add(stay, 122, 258, 294, 354, 0, 1.f, 0.9f);
  plat::Sprite* leave = m_pDraw->createSpriteWithTexture(this, sheet, plat::Rect{144, 224, 144, 56},
                                                         plat::Point{350, 324}, ALIGN_CENTER_MIDDLE, true, 1.f);
  m_menu.add(leave, 282, 418, 294, 354, 0, 1.f, 0.9f);

  m_nInputState = kInputReady;
  return true;
}

bool CLayerPop::onTouchBegan(const plat::Touch& touch) {
  if (m_nInputState != kInputReady) return false;
  if (m_menu.press(touch.location.x, touch.location.y) < 0) return false;
  // This popup only vibrates on a press.
  AppManagerUi::VibrateButton();
  return true;
}

void CLayerPop::onTouchEnded(const plat::Touch&) {
  if (m_nInputState != kInputReady) return;
  const int index = m_menu.release();
  if (index < 0) return;
  close_with_result(index);
}

void CLayerPop::onKeyReleased(plat::KeyEvent& event) {
  if (m_nInputState != kInputReady) return;
  accept_back_key(event);
  close_with_result(0);
}
