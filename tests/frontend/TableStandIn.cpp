/*
 * Builds a small scene with a note and one button, and leaves it by one of two ways. A menu tap or
 * the Back key makes the input state busy, stores a result and schedules Move_Next, which reads
 * that result to choose the next scene. The result therefore has to be set before the delayed call
 * runs.
 */
#include "tests/frontend/TableStandIn.h"

#include "frontend/SceneFlow.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

namespace {

// Centred on (270, 474), this 76 x 36 cell covers x 232 to 308 and y 456 to 492, so the touch area
// in init reaches one unit further on each side.
constexpr plat::Rect kMenuButtonRect{0, 508, 76, 36};

}  // namespace

plat::ScenePtr TableStandIn::createScene() { return make_scene(create<TableStandIn>()); }

bool TableStandIn::init() {
  m_nInputState = kInputBuilding;
  m_menu.clear();
  bind_touch(true);
  bind_keys();
  AppManagerUi::make_game_bg(this, m_pApp->data.table_background);
  if (plat::Label* note = m_pDraw->DrawText(this, kNote, 270, 560, kFontFile, 32, RvColor4B{255, 255, 255, 255},
                                            ALIGN_CENTER_MIDDLE))
    note->set_tag(kTagNote);
  plat::Sprite* menu = m_pDraw->createSpriteWithTexture(this, m_pDraw->GetTexture(kFolderGame, "game_object.png"),
                                                        kMenuButtonRect, plat::Point{270, 474}, ALIGN_CENTER_MIDDLE,
                                                        true, 1.f);
  if (menu) menu->set_tag(kTagMenuButton);
  // The table's menu-button area: 230 < x <= 309, 454 < y <= 493.
  m_menu.add(menu, 231, 309, 455, 493, 0, 1.f, 0.9f);
  m_nInputState = kInputReady;
  return true;
}

bool TableStandIn::onTouchBegan(const plat::Touch& touch) { return press_button(m_menu, touch); }

void TableStandIn::onTouchEnded(const plat::Touch&) {
  // A negative result means no button was held, so the touch ends without leaving.
  if (release_button(m_menu) < 0) return;
  m_nInputState = kInputBusy;
  m_nResult = kResultMenu;
  m_pDraw->delay_and_callfunc(this, 0.3f, [this] { Move_Next(); });
}

void TableStandIn::onKeyReleased(plat::KeyEvent& event) {
  // Back is taken only while the layer is ready, so a second press during the 0.1 s delay does not
  // schedule another exit.
  if (m_nInputState != kInputReady) return;
  AppManagerUi::VibrateButton();
  AppManagerUi::PlayEff(kEffButton);
  m_nInputState = kInputBusy;
  m_nResult = kResultBack;
  event.handled = true;
  m_pDraw->delay_and_callfunc(this, 0.1f, [this] { Move_Next(); });
}

void TableStandIn::Move_Next() {
  stop_all_actions();
  m_nInputState = kInputClosing;
  if (m_nResult == kResultMenu) {
    plat::ScenePtr lobby = SceneFlow::create_lobby_scene();
    if (lobby) plat::Director::instance().replace_scene_fade(std::move(lobby), SceneFlow::kFadeLobby);
    return;
  }
  // Set before the advert scene is created, so that the scene can already find where to return.
  m_pApp->ad_return_target = SceneFlow::kAdReturnTitle;
  plat::ScenePtr ad = SceneFlow::create_ad_scene();
  if (ad) plat::Director::instance().replace_scene(std::move(ad));
}
